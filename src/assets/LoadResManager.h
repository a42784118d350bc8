#pragma once
// Starts the manifest-driven loader: paths, then "AssetsTotal.txt" and the CSV bundle.

#include "frame/Singleton.h"

namespace Engine {

class LoadResManager : public Util::Singleton<LoadResManager> {
public:
    void LoadRes();
    bool m_bLoadRes = false;
    bool m_bComplete = false;

protected:
    void Init() override {}
};

}  // namespace Engine
