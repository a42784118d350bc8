#pragma once

namespace gyro {

// Holds no definitions of its own: the sound kinds are Engine::AUDIOTYPE, the volumes GameSet.
class AudioDefine {};

}  // namespace gyro
