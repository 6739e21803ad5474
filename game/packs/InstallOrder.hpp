#pragma once

#include <array>
#include <span>

// Which question receives each picture of a location pack. A pack lists its pictures in a fixed
// order (the engine's, by entry name); the k-th number of a location's table is the question
// index that the picture at position k goes to. The tables of locations 2, 3, 4 and 9 follow the
// alphabetical order of the Russian titles; the others depart from it at a position or two, and
// location 5 has 51 positions, of which 8 and 9 both go to question 7 (the later one stays).
namespace game::install_order {

inline constexpr std::array<int, 50> P2{15, 37, 19, 42, 38, 20, 12, 41, 3,  17, 28, 10, 43,
                                        13, 47, 25, 34, 14, 0,  35, 26, 6,  48, 29, 8,  23,
                                        30, 36, 46, 44, 32, 40, 9,  21, 4,  31, 16, 45, 49,
                                        18, 33, 1,  2,  27, 7,  22, 24, 11, 5,  39};
inline constexpr std::array<int, 50> P3{16, 7,  22, 30, 35, 4,  14, 46, 37, 12, 32, 33, 45,
                                        47, 21, 2,  36, 6,  41, 23, 26, 17, 39, 10, 38, 11,
                                        20, 15, 5,  44, 29, 42, 49, 13, 8,  27, 34, 9,  40,
                                        31, 19, 28, 18, 3,  1,  24, 48, 25, 43, 0};
inline constexpr std::array<int, 50> P4{42, 34, 23, 10, 33, 7,  36, 48, 25, 44, 32, 26, 38,
                                        30, 24, 37, 6,  1,  12, 4,  2,  43, 41, 20, 49, 17,
                                        35, 11, 31, 5,  40, 45, 15, 27, 28, 46, 39, 47, 14,
                                        29, 3,  9,  0,  21, 8,  18, 19, 22, 16, 13};
inline constexpr std::array<int, 51> P5{47, 40, 25, 27, 35, 5,  34, 0,  7,  7,  31, 10, 2,
                                        45, 18, 32, 9,  41, 14, 37, 12, 22, 24, 6,  43, 39,
                                        42, 46, 23, 8,  15, 1,  17, 16, 36, 19, 29, 21, 44,
                                        13, 30, 49, 33, 28, 3,  4,  11, 48, 20, 38, 26};
inline constexpr std::array<int, 50> P6{23, 17, 43, 9,  19, 5,  39, 26, 22, 1,  6,  28, 2,
                                        4,  35, 14, 21, 11, 44, 37, 15, 42, 8,  7,  16, 12,
                                        46, 34, 25, 40, 49, 31, 3,  38, 41, 13, 18, 29, 10,
                                        47, 36, 20, 45, 27, 32, 24, 48, 0,  30, 33};
inline constexpr std::array<int, 50> P7{8,  27, 4,  31, 35, 42, 43, 10, 29, 44, 5,  33, 38,
                                        16, 19, 15, 34, 40, 24, 18, 26, 22, 11, 13, 20, 41,
                                        49, 6,  7,  0,  28, 46, 37, 48, 12, 47, 30, 25, 32,
                                        45, 23, 17, 21, 9,  1,  39, 3,  36, 14, 2};
inline constexpr std::array<int, 50> P8{35, 6,  42, 26, 0,  8,  17, 45, 32, 18, 19, 13, 20,
                                        43, 9,  2,  46, 38, 16, 47, 7,  22, 23, 15, 5,  12,
                                        49, 24, 27, 30, 41, 33, 3,  29, 39, 28, 4,  37, 36,
                                        34, 10, 1,  40, 14, 21, 11, 25, 44, 31, 48};
inline constexpr std::array<int, 50> P9{35, 6,  19, 17, 26, 38, 31, 30, 7,  29, 10, 33, 46,
                                        42, 22, 45, 28, 48, 34, 49, 40, 21, 37, 47, 14, 25,
                                        4,  0,  44, 12, 43, 32, 24, 9,  11, 39, 16, 2,  27,
                                        15, 41, 23, 5,  1,  36, 13, 8,  18, 20, 3};
inline constexpr std::array<int, 30> P10{10, 29, 25, 13, 26, 19, 11, 6, 24, 14, 27, 9,  8, 3,  17,
                                         4,  1,  12, 5,  28, 21, 18, 7, 22, 0,  23, 15, 2, 16, 20};

// The table of location 2 to 10; empty for any other number.
constexpr std::span<const int> of(int location) {
    switch (location) {
        case 2:
            return P2;
        case 3:
            return P3;
        case 4:
            return P4;
        case 5:
            return P5;
        case 6:
            return P6;
        case 7:
            return P7;
        case 8:
            return P8;
        case 9:
            return P9;
        case 10:
            return P10;
        default:
            return {};
    }
}

}  // namespace game::install_order
