#pragma once
// Starts the manifest-driven loader: paths, then "AssetsTotal.txt" and the CSV bundle.

#include "frame/Singleton.h"

namespace Engine {

class LoadResManager : public Util::Singleton<LoadResManager> {
public:
    void LoadRes();
    bool m_bLoadRes = false;
    bool m_bComplete = false;
    // Loading ended without the list or the CSV bundle (logged); m_bComplete stays false.
    bool m_bFailed = false;

protected:
    void Init() override {}
};

}  // namespace Engine
