#pragma once
// Marker components carried by parts of the segment templates.

#include "platform/core/Component.h"

namespace gyro {

class TrapView : public platform::ComponentOf<TrapView> {};

class PointView : public platform::ComponentOf<PointView> {
public:
    bool m_isTrigger = false;  // carried for the templates; nothing reads it
};

class RoadView : public platform::ComponentOf<RoadView> {
public:
    int m_roadInd = 0;
};

}  // namespace gyro
