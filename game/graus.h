// graus: the game's one conversion of degrees to radians, with its own constant 3.1416
// (not pi to full precision), multiplied before it is divided as the game always has.
#ifndef VANDRELOK_GRAUS_H
#define VANDRELOK_GRAUS_H

constexpr double em_radianos(double graus) {
    return graus * 3.1416 / 180;
}

#endif
