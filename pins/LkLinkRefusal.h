#pragma once

// Why two pins do not link, in words: Connect answers only true or false, and a program that gets
// false (and a layout whose link is not made) needs to know what to change.

#include "pins/LkBasicPin.h"

#include <string>

// Why `pin` would refuse to link to `peer`; empty when it would link. Names both pins by their paths
// and, for stream pins, the types each offers or takes.
std::string LinkRefusal(TLkBasicPin& pin, TLkBasicPin* peer);
