#pragma once

namespace by {

// The volume group a sound belongs to.
enum class AudioChannel { Effects, Music };

}  // namespace by
