/*
 * Converts a value property's value to the one-line text an editor shows, and parses such a line
 * back into a TPropertyValue, choosing the form by the property's kind. Names (truth values,
 * enumeration values, set members, colours) compare without regard to case. Lines are trimmed of
 * spaces and tabs, except for string properties, which keep the text as typed. Text that fits no
 * form is refused with an EPropertyError that names the property and, where there are any, lists
 * the accepted names.
 */
#include "platform/PropertyText.h"

#include "platform/Colors.h"

#include <strings.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// strcasecmp ignores case, so "true" matches "True".
bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

std::string Trimmed(const std::string& text) {
  // A line of only blanks gives an empty string.
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole number, decimal (with a sign) or 0x hexadecimal; none for anything else.
std::optional<int64_t> WholeNumber(const std::string& text) {
  // Needs at least one digit after the prefix: "0x1F" is 31, while "0x" falls to decimal and fails
  // on the x. Overflow, trailing text and an empty line all give none.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* first = text.data() + (hex ? 2 : 0);
  const char* last = text.data() + text.size();
  int64_t number = 0;
  const auto [end, error] = std::from_chars(first, last, number, hex ? 16 : 10);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return number;
}

std::string NameList(const TPropertyNames& names) {
  std::string list;
  for (const auto& [value, name] : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

[[noreturn]] void Refuse(const TValuePropertyInfo& property, const std::string& text, const std::string& what) {
  throw EPropertyError(property.Name() + ": '" + text + "' is not " + what);
}

TPropertyValue ParseSet(const TValuePropertyInfo& property, const std::string& line) {
  // A bare number is taken as the bits as they stand, without checking them against the names.
  if (const auto number = WholeNumber(line)) return *number;
  std::string inner = line;
  if (!inner.empty() && inner.front() == '[' && inner.back() == ']') inner = inner.substr(1, inner.size() - 2);
  const TPropertyNames names = property.Names();
  int64_t bits = 0;
  size_t start = 0;
  // Splits on commas; after the last member, start passes the end and the loop stops. "[fgRed,
  // fgBlue]" with bits 1 and 4 gives 5; "[]" gives 0.
  while (start <= inner.size()) {
    const size_t comma = std::min(inner.find(',', start), inner.size());
    const std::string member = Trimmed(inner.substr(start, comma - start));
    start = comma + 1;
    // An empty member is allowed only at the end, so "[a,]" is read as "[a]" while "[,a]" is
    // refused.
    if (member.empty()) {
      if (comma == inner.size()) break;
      Refuse(property, line, "a list of " + NameList(names));
    }
    const auto found =
        std::find_if(names.begin(), names.end(), [&](const auto& each) { return SameName(each.second, member); });
    if (found == names.end()) Refuse(property, line, "a list of " + NameList(names));
    bits |= found->first;
  }
  return bits;
}

}  // namespace

std::string PropertyText(const TValuePropertyInfo& property, const TPropertyValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<double>(&value)) {
    char digits[32];
    // to_chars without a precision writes the shortest text that reads back as the same double.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, *number);
    return error == std::errc() ? std::string(digits, end) : std::string();
  }
  const int64_t whole = std::get<int64_t>(value);
  switch (property.Kind()) {
    case TPropertyKind::Enumeration:
      // An enumeration value without a name falls through to its number.
      for (const auto& [each, name] : property.Names())
        if (each == whole) return name;
      break;
    case TPropertyKind::Set: {
      std::string members;
      // Bits without a name are left out of the text.
      for (const auto& [bit, name] : property.Names())
        if (whole & bit) members += (members.empty() ? "" : ", ") + name;
      return "[" + members + "]";
    }
    case TPropertyKind::Colour: {
      const auto colour = static_cast<TColor>(whole);
      if (const auto name = ColorToIdent(colour)) return *name;
      char hex[16];
      // An unnamed colour is written as eight hex digits of its 32 bits, e.g. 0x000000FF.
      std::snprintf(hex, sizeof hex, "0x%08X", static_cast<uint32_t>(colour));
      return hex;
    }
    default: break;
  }
  return std::to_string(whole);
}

TPropertyValue ParsePropertyText(const TValuePropertyInfo& property, const std::string& text) {
  const std::string line = Trimmed(text);
  switch (property.Kind()) {
    // Untrimmed: leading and trailing blanks belong to the text.
    case TPropertyKind::String: return text;
    case TPropertyKind::Boolean:
      if (SameName(line, "True")) return true;
      if (SameName(line, "False")) return false;
      // Refuse never returns, so no case falls into the next.
      Refuse(property, text, "True or False");
    case TPropertyKind::Float: {
      double number = 0;
      // The whole line must be one finite number: "1.5x", "inf", "nan" and out-of-range exponents
      // are refused.
      const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
      if (line.empty() || error != std::errc() || end != line.data() + line.size() || !std::isfinite(number))
        Refuse(property, text, "a number");
      return number;
    }
    case TPropertyKind::Enumeration: {
      const TPropertyNames names = property.Names();
      // Only names are accepted for an enumeration, not numbers.
      for (const auto& [value, name] : names)
        if (SameName(name, line)) return value;
      Refuse(property, text, "one of " + NameList(names));
    }
    case TPropertyKind::Set: return ParseSet(property, line);
    // name + 2 drops the name's first two characters, so "clRed" also matches "red"; a number is
    // tried only when no name matches.
    case TPropertyKind::Colour:
      // "clRed", or "red" as a user would type it.
      for (const auto& [colour, name] : ColorNames())
        if (SameName(name, line) || SameName(name + 2, line)) return int64_t{colour};
      if (const auto number = WholeNumber(line)) return *number;
      Refuse(property, text, "a colour name or number");
    default:
      if (const auto number = WholeNumber(line)) return *number;
      Refuse(property, text, "a whole number");
  }
}
