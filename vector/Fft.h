#pragma once

#include "vector/PrimitiveTypes.h"

namespace Primitives {
// Our own implementations. Hidden from the dynamic symbol table and kept in their own namespace, so
// that they never take the place of a vendor export, nor are taken for one.
namespace [[gnu::visibility("hidden")]] Own {

// Fourier transforms. A record made by an init primitive holds every table the transforms need;
// the transforms allocate nothing and need no work buffer (the argument is accepted and not used).
// A program calls them through the table, `BoundPrimitives().Audio` (or `.Buffer`), never here:
// one family binds as a whole, all from the vendor library or all from these.
//
// The real forward transform of n = 2^order samples writes n + 2 doubles, the packed format of a
// conjugate-symmetric spectrum: the real and imaginary parts of bins 0 .. n/2 in turn (the
// imaginary parts of bin 0 and bin n/2 are 0), which the inverse takes back. `flag` scales:
// FftDivForwardByN divides the forward transform by n, FftDivInverseByN the inverse, FftDivBySqrtN
// both by the root of n, FftNoDivision neither.
IppStatus ippsFFTInitAlloc_R_64f(IppsFFTSpec_R_64f** ppFFTSpec, int order, int flag, IppHintAlgorithm hint);
IppStatus ippsFFTFree_R_64f(IppsFFTSpec_R_64f* pFFTSpec);
IppStatus ippsFFTFwd_RToCCS_64f(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer);
IppStatus ippsFFTInv_CCSToR_64f(const Ipp64f* pSrc, Ipp64f* pDst, const IppsFFTSpec_R_64f* pFFTSpec, Ipp8u* pBuffer);

IppStatus ippsFFTInitAlloc_C_64fc(IppsFFTSpec_C_64fc** ppFFTSpec, int order, int flag, IppHintAlgorithm hint);
IppStatus ippsFFTFree_C_64fc(IppsFFTSpec_C_64fc* pFFTSpec);
IppStatus ippsFFTFwd_CToC_64fc(const Ipp64fc* pSrc, Ipp64fc* pDst, const IppsFFTSpec_C_64fc* pFFTSpec, Ipp8u* pBuffer);
IppStatus ippsFFTInv_CToC_64fc(const Ipp64fc* pSrc, Ipp64fc* pDst, const IppsFFTSpec_C_64fc* pFFTSpec, Ipp8u* pBuffer);

// Completes a conjugate-symmetric spectrum whose elements 0 .. len/2 are given.
IppStatus ippsConjCcs_64fc_I(Ipp64fc* pSrcDst, int len);

}  // namespace Own
}  // namespace Primitives
