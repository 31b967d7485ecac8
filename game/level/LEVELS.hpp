#pragma once
// One level's waves, as the wave system reads them (index = level number).

#include <vector>

namespace game {

struct Waves {
    int NumOfEnemiesInWave = 0;  // assault soldiers
    int NumOfSniperEnemies = 0;
};

struct LEVELS {
    std::vector<Waves> NumOfWaves;  // in order
};

}  // namespace game
