#pragma once
// The unlock condition of every list-A ball; row n belongs to ball n (rows 0 and 1 have none).
// AppConst reaches it by deriving from BallRelockTable, so AppConst::m_ballRelock names it.

#include <array>

#include "progress/AchieveData.h"

namespace gyro {

struct BallRelockTable {
    static constexpr std::size_t kRows = 52;
    static constexpr std::array<AchieveData, kRows> m_ballRelock{{
        {0, 0, 0},    {0, 0, 0},                                              // no ball, ball 1
        {1, 10, 1},   {1, 50, 1},   {1, 100, 1},  {1, 150, 1},  {1, 200, 1},  // 2-6 best points
        {1, 250, 1},  {1, 300, 1},                                            // 7-8
        {2, 1, 5},    {2, 1, 10},   {2, 1, 15},   {2, 1, 20},   {2, 1, 25},   // 9-13 challenges
        {2, 1, 30},   {2, 1, 35},   {2, 1, 40},   {2, 1, 45},   {2, 1, 50},   // 14-18
        {3, 1, 1},                                                            // 19 advert
        {4, 5, 1},    {4, 10, 1},   {4, 20, 1},   {4, 25, 1},                 // 20-23 coins in a run
        {5, 1, 5},    {5, 1, 10},                                             // 24-25 best beaten
        {6, 99, 1},   {6, 21, 1},   {6, 47, 1},   {6, 72, 1},   {6, 13, 1},   // 26-30 exact end
        {6, 44, 1},   {6, 55, 1},                                             // 31-32
        {7, 50, 1},   {7, 30, 1},                                             // 33-34 after revive
        {8, 1000, 1}, {8, 2000, 1}, {8, 5000, 1},                             // 35-37 coins spent
        {9, 1, 5},    {9, 1, 10},   {9, 1, 50},                               // 38-40 wheel spins
        {10, 20, 1},  {10, 30, 1},  {10, 50, 1},  {10, 100, 1},               // 41-44 no coin
        {11, 1, 10},  {11, 1, 20},  {11, 1, 35},  {11, 1, 50},                // 45-48 runs ended
        {12, 1, 50},  {12, 1, 100}, {12, 1, 200},                             // 49-51 runs ended
    }};
};

}  // namespace gyro
