#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// One Java argument or result: a primitive, a string, or nothing (void, or a
// null string).
class JavaValue {
 public:
  enum class Kind { None, Boolean, Int, Long, Float, Double, String };

  JavaValue() = default;
  JavaValue(bool v) : kind_(Kind::Boolean), i_(v ? 1 : 0) {}
  JavaValue(int v) : kind_(Kind::Int), i_(v) {}
  JavaValue(long v) : kind_(Kind::Long), i_(v) {}
  JavaValue(long long v) : kind_(Kind::Long), i_(v) {}
  JavaValue(float v) : kind_(Kind::Float), d_(v) {}
  JavaValue(double v) : kind_(Kind::Double), d_(v) {}
  JavaValue(const char* v) : kind_(Kind::String), s_(v ? v : "") {}
  JavaValue(std::string v) : kind_(Kind::String), s_(std::move(v)) {}

  Kind kind() const { return kind_; }
  bool isNone() const { return kind_ == Kind::None; }
  bool asBool() const { return i_ != 0; }
  int32_t asInt() const { return static_cast<int32_t>(i_); }
  int64_t asLong() const { return i_; }
  double asDouble() const { return d_; }
  const std::string& asString() const { return s_; }

  // Short form for test messages, e.g. I:5 or S:"abc".
  std::string describe() const;

  bool operator==(const JavaValue& o) const;
  bool operator!=(const JavaValue& o) const { return !(*this == o); }

 private:
  Kind kind_ = Kind::None;
  int64_t i_ = 0;
  double d_ = 0;
  std::string s_;
};

using JavaArgs = std::vector<JavaValue>;

// A parsed JNI method signature such as "(ILjava/lang/String;)V". Only the
// kinds above are supported: Z, I, J, F, D, Ljava/lang/String; and V.
struct JavaSignature {
  std::vector<JavaValue::Kind> params;
  JavaValue::Kind result = JavaValue::Kind::None;  // None is void

  // False for a malformed or unsupported signature.
  static bool parse(const std::string& text, JavaSignature& out);
  // True when args match params in number and kind.
  bool accepts(const JavaArgs& args) const;
};

}  // namespace plat
