#pragma once

// Record and enumeration codes of the MS-NRBF wire format, shared by the reader and the writer.

#include <cstddef>
#include <cstdint>

#include "nrbf/object_model.hpp"

namespace quon::nrbf::wire {

enum class Record : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class ArrayShape : std::uint8_t { Single = 0, Jagged = 1, Rectangular = 2 };

inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

// Bytes a value of the type takes; 0 for the variable-length ones (Char, Decimal).
inline std::size_t FixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16: case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::Double:
    case PrimitiveType::TimeSpan: case PrimitiveType::DateTime: return 8;
    case PrimitiveType::Char: case PrimitiveType::Decimal: return 0;
  }
  return 0;
}

inline bool IsPrimitiveType(std::uint8_t code) {
  return code >= 1 && code <= 16 && code != 4;
}

}  // namespace quon::nrbf::wire
