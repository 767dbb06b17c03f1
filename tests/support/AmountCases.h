#pragma once

// Amounts worked out by hand, to the cent, half away from zero, from the decimals as written:
// the oracle of every test of computed amounts, never the program's own rounding. Among them
// values whose fourth and fifth decimals lie between 45 and 49 (rounded down), and values meant
// as a half cent whose double lies a hair below it (rounded up).
namespace AmountCases {

struct Vat {
    double net;
    double rate;
    const char* vat;   // as the main window writes it, without the currency
    const char* gross; // net plus VAT
};

inline constexpr Vat kVat[] = {
    {56604.71, 19, "10.754,89", "67.359,60"},                 // 10.754,8949
    {10.55, 19, "2,00", "12,55"},                             // 2,0045
    {3.55, 19, "0,67", "4,22"},                               // 0,6745
    {3.35, 7, "0,23", "3,58"},                                // 0,2345
    {100.05, 7, "7,00", "107,05"},                            // 7,0035
    {12.50, 19, "2,38", "14,88"},                             // 2,375
    {1.50, 19, "0,29", "1,79"},                               // 0,285
    {0.50, 7, "0,04", "0,54"},                                // 0,035
    {26.25, 19, "4,99", "31,24"},                             // 4,9875
    {1234.05, 16, "197,45", "1.431,50"},                      // 197,448
    {10.55, 7.5, "0,79", "11,34"},                            // 0,79125
    {0.15, 7, "0,01", "0,16"},                                // 0,0105
    {999999999.99, 19, "190.000.000,00", "1.189.999.999,99"}, // 189.999.999,9981
    {-56604.71, 19, "-10.754,89", "-67.359,60"},
    {-10.55, 19, "-2,00", "-12,55"},
};

struct Work {
    double perHour;
    const char* duration; // hh:mm:ss
    const char* amount;
};

inline constexpr Work kWork[] = {
    {85, "00:20:00", "28,33"},                               // 28,3333…
    {100, "00:00:18", "0,50"},                               // 0,5
    {50, "00:00:09", "0,13"},                                // 0,125
    {47.53, "01:30:00", "71,30"},                            // 71,295
    {74, "00:01:03", "1,30"},                                // 1,295
    {33.33, "00:45:00", "25,00"},                            // 24,9975
    {12.34, "00:16:13", "3,34"},                             // 3,33522…
    {56.70, "00:05:00", "4,73"},                             // 4,725
    {1.8, "00:00:09", "0,00"},                               // 0,0045
    {3.6, "00:00:05", "0,01"},                               // 0,005
    {99.99, "10:00:00", "999,90"}, {13, "00:04:09", "0,90"}, // 0,89916…
};

// An amount typed into a window that books a cost or revenue, and what is stored: rounded once
// to the cent; beyond 999.999.999,99 (either sign) nothing, and a message names the limit.
struct Typed {
    const char* typed;
    bool refused;
    double stored;
};

inline constexpr Typed kTyped[] = {
    {"1.000.000.000,00", true, 0},
    {"99999999999999999999", true, 0},
    {"-1000000000", true, 0},
    {"999.999.999,995", true, 0},
    {"999.999.999,99", false, 999999999.99},
    {"-999.999.999,99", false, -999999999.99},
    {"0,005", false, 0.01},
    {"12,345", false, 12.35},
    {"-0,005", false, -0.01},
};

// Texts typed into an amount field that are no amount: each is refused with a message, the text
// stays in the field and nothing is stored.
inline constexpr const char* kNoAmount[] = {
    "1.250,00 EUR", "12,50 EUR", "abc", "1e20", "+12,50", "12,5O", "",
};

// Blanks around an amount: read as that amount.
inline constexpr const char* kPadded[] = {"  12,50", "12,50 ", " 12,50  "};

// Part of the message that refuses an amount beyond the limit.
inline constexpr char kLimitNamed[] = "höchstens 999.999.999,99 bzw. -999.999.999,99";

} // namespace AmountCases
