#pragma once

#include "platform/ClassInfo.h"

#include <string>

class TPersistent;

// A value property's value as one line of an editor: truth values as True and False, enumeration
// values and set members by name ("[fgRed, fgBlue]"), colours by name or as 0x00BBGGRR, numbers
// in the shortest form that reads back exactly, texts as they are.
std::string PropertyText(const TValuePropertyInfo& property, const TPropertyValue& value);

// The value a line stands for, in the forms PropertyText writes (names compare without regard to
// case; a colour or a set may also be a number, decimal or 0x hexadecimal). Raises
// EPropertyError, naming the property, for text that is none of the property's values; whether
// the value fits the property's range is SetValue's to say.
TPropertyValue ParsePropertyText(const TValuePropertyInfo& property, const std::string& text);
