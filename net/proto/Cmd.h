#pragma once
#include <string>

// One protocol frame: a header and a body.
class Cmd {
 public:
  virtual ~Cmd() = default;
  virtual std::string get_cmd_name() const = 0;
  virtual int header_length() const = 0;
  virtual bool decode_header(const unsigned char* data, int size) = 0;
  virtual int body_length() = 0;
  virtual bool decode_body(const unsigned char* data, int size) = 0;
  virtual bool encode(unsigned char* buffer, int& size) = 0;
};
