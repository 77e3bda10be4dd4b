#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace quon::nrbf {

// What went wrong and where: the byte offset of the record (or field) that could not be read.
struct Error {
  std::size_t offset = 0;
  std::string message;

  std::string ToString() const { return "byte " + std::to_string(offset) + ": " + message; }
};

// A value or the error that prevented it.
template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const Error& error() const { return std::get<Error>(state_); }

 private:
  std::variant<T, Error> state_;
};

}  // namespace quon::nrbf
