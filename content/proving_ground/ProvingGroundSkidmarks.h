#pragma once
// The proving ground's tyre marks: one mark manager at the world origin,
// drawn unlit in black with the marks' vertex alpha as opacity.

namespace content {

void addProvingGroundSkidmarks();

inline constexpr const char* kSkidmarksName = "Skidmarks";

}  // namespace content
