/*
 * Describes and compares the values passed to and from Java, and parses method signatures into
 * lists of kinds. parse reads the parameters and the result through parseType; accepts then
 * compares an argument list with the parsed kinds. Matching is by exact kind throughout, with no
 * numeric conversion.
 */
#include "platform/JavaValue.h"

namespace plat {
namespace {

const char kStringType[] = "Ljava/lang/String;";

// Reads one type at text[pos]; advances pos. False when unsupported.
bool parseType(const std::string& text, size_t& pos, JavaValue::Kind& kind) {
  if (pos >= text.size()) return false;
  switch (text[pos]) {
    case 'Z': kind = JavaValue::Kind::Boolean; break;
    case 'I': kind = JavaValue::Kind::Int; break;
    case 'J': kind = JavaValue::Kind::Long; break;
    case 'F': kind = JavaValue::Kind::Float; break;
    case 'D': kind = JavaValue::Kind::Double; break;
    case 'L':
      // sizeof counts the closing NUL, hence the minus one. Other classes and cut-off names fail
      // the comparison.
      if (text.compare(pos, sizeof(kStringType) - 1, kStringType) != 0) return false;
      kind = JavaValue::Kind::String;
      pos += sizeof(kStringType) - 1;
      return true;
    default: return false;
  }
  ++pos;
  return true;
}

}  // namespace

std::string JavaValue::describe() const {
  switch (kind_) {
    case Kind::None: return "null";
    case Kind::Boolean: return i_ ? "Z:true" : "Z:false";
    case Kind::Int: return "I:" + std::to_string(i_);
    case Kind::Long: return "J:" + std::to_string(i_);
    case Kind::Float: return "F:" + std::to_string(d_);
    case Kind::Double: return "D:" + std::to_string(d_);
    case Kind::String: return "S:\"" + s_ + "\"";
  }
  return "?";
}

bool JavaValue::operator==(const JavaValue& o) const {
  // Int 5 and Long 5 are therefore unequal, as are a Float and a Double holding the same number.
  if (kind_ != o.kind_) return false;
  switch (kind_) {
    case Kind::None: return true;
    case Kind::Float:
    case Kind::Double: return d_ == o.d_;
    case Kind::String: return s_ == o.s_;
    default: return i_ == o.i_;
  }
}

bool JavaSignature::parse(const std::string& text, JavaSignature& out) {
  JavaSignature sig;
  if (text.empty() || text[0] != '(') return false;
  size_t pos = 1;
  while (pos < text.size() && text[pos] != ')') {
    JavaValue::Kind k;
    if (!parseType(text, pos, k)) return false;
    sig.params.push_back(k);
  }
  if (pos >= text.size()) return false;
  ++pos;
  // V is accepted only here, so void cannot be a parameter.
  if (pos < text.size() && text[pos] == 'V') {
    sig.result = JavaValue::Kind::None;
    ++pos;
  } else if (!parseType(text, pos, sig.result)) {
    return false;
  }
  // Trailing text makes the signature invalid. out is written only after this last check and keeps
  // its old content on failure.
  if (pos != text.size()) return false;
  out = std::move(sig);
  return true;
}

bool JavaSignature::accepts(const JavaArgs& args) const {
  if (args.size() != params.size()) return false;
  for (size_t i = 0; i < args.size(); ++i) {
    // No widening: a parameter J needs a Long value, so a plain int is refused.
    if (args[i].kind() != params[i]) return false;
  }
  return true;
}

}  // namespace plat
