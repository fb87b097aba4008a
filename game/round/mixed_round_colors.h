// The two colours the round's feedback speaks in, as HTML colour codes (rich text takes them as
// they stand).
#pragma once

namespace trivium {

inline constexpr const char* kSuccessColor = "#00BCD2";
inline constexpr const char* kFailureColor = "#e44646";

}  // namespace trivium
