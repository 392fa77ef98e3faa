// The error the lists raise on a programming error (a bad index or size).
#pragma once

#include <exception>
#include <string>

namespace lexvarn {

class EListError : public std::exception {
 public:
  explicit EListError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  // The unit that raised it.
  static const char* Unit() { return "KaList"; }

 private:
  std::string message_;
};

}  // namespace lexvarn
