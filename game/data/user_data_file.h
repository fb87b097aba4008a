#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/result.h"
#include "game/data/user_data.h"

namespace trivium {

// The largest progress file read: the memory bound of the reader, since a file larger than the
// graph it may build cannot be read anyway. A real one holds a few KB per hundred answers.
inline constexpr size_t kMaxProgressFileBytes = engine::nrbf::kMaxDecodeMiB << 20;

// The library the progress class is said to come from, as the .NET build of the game names it.
inline constexpr std::string_view kDefaultLibraryName =
    "Trivium, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The progress file in .NET BinaryFormatter form: a root of class UserData whose maps are
// Dictionary`2, lists List`1 and optional members Nullable`1. The maps and lists are written as a
// fresh .NET build of them by adds in insertion order would be, so that such a progress comes out
// byte for byte as .NET writes it.
std::vector<uint8_t> EncodeUserData(const UserData& data, std::string_view libraryName = kDefaultLibraryName);
// The same bytes into `out`, reusing its capacity: a caller that saves often keeps one buffer.
void EncodeUserData(const UserData& data, std::vector<uint8_t>& out, std::string_view libraryName = kDefaultLibraryName);

// Reads a progress file that .NET wrote for the class UserData, whatever its library name, member
// order, extra or missing members, or the maps' and lists' history. A null list reads as an empty
// one and a null uuid is skipped, as the game holds neither. Fails on damaged bytes, a root of
// another class, a member of the wrong type or a duplicate key.
engine::nrbf::Result<UserData> DecodeUserData(std::span<const uint8_t> bytes);

}  // namespace trivium
