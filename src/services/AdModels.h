#pragma once
// Advert state: loaded and showing flags.

namespace gyro {

class AdModels {
public:
    bool IsLoad() const { return m_IsLoad; }
    void IsLoad(bool value) { m_IsLoad = value; }
    bool IsShow() const { return m_IsShow; }
    void IsShow(bool value) { m_IsShow = value; }

    bool m_IsLoad = false;
    bool m_IsShow = false;
};

}  // namespace gyro
