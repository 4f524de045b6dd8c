#pragma once

#include <string>

/// The text of a number as every number label shows it (power, gates, prices, counters): the value rounded to
/// 7 significant digits in the shortest form — no trailing zeros, no decimal point for whole values, no
/// thousands separators — plain from 0.0001 up to below 10 000 000 and in exponent form outside
/// (1E+07, 1.234568E-05).
class GeneralNotation {
  public:
    static std::string Format(float value, char decimalSeparator = '.');
};
