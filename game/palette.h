#pragma once

// The one fixed palette every picture of the game is drawn from, as 0xRRGGBB:
// night indigo for stone and sky, brass for fittings, teal for the machine's
// glow, and three shades (dark, base, light) for each of the six glyph hues.
// The content generator paints with these colours by name (kBronzeD is
// "bronze_d" there): it reads the `constexpr` lines of this file, so each one
// holds a single hexadecimal number.

namespace talmeth::palette {

constexpr unsigned int kInk = 0x0C0A16;
constexpr unsigned int kNight = 0x1A162E;
constexpr unsigned int kDusk = 0x292348;
constexpr unsigned int kSlate = 0x3C3566;
constexpr unsigned int kMist = 0x5D5690;
constexpr unsigned int kHaze = 0x8A84B8;
constexpr unsigned int kPale = 0xC9C4E4;
constexpr unsigned int kBone = 0xF4EFDC;
constexpr unsigned int kBronzeD = 0x4A2C17;
constexpr unsigned int kBronze = 0x8A5A2B;
constexpr unsigned int kGold = 0xD6A03C;
constexpr unsigned int kGoldL = 0xF6D77A;
constexpr unsigned int kTealD = 0x0F3A40;
constexpr unsigned int kTeal = 0x1D7A73;
constexpr unsigned int kAqua = 0x52D1B8;
constexpr unsigned int kAquaL = 0xB4F5E4;
constexpr unsigned int kRedD = 0x6E1C24;
constexpr unsigned int kRed = 0xCE403A;
constexpr unsigned int kRedL = 0xF48E6E;
constexpr unsigned int kBlueD = 0x1C2F6E;
constexpr unsigned int kBlue = 0x3B6FD8;
constexpr unsigned int kBlueL = 0x8CC0FF;
constexpr unsigned int kGreenD = 0x1E4D24;
constexpr unsigned int kGreen = 0x4AA845;
constexpr unsigned int kGreenL = 0xA8E07A;
constexpr unsigned int kYellowD = 0x7A5210;
constexpr unsigned int kYellow = 0xE8B830;
constexpr unsigned int kYellowL = 0xFFF0A0;
constexpr unsigned int kPurpleD = 0x4A1F5E;
constexpr unsigned int kPurple = 0xA04EC0;
constexpr unsigned int kPurpleL = 0xE0A0F0;
constexpr unsigned int kSilverD = 0x4A5468;
constexpr unsigned int kSilver = 0xB8C4D8;
constexpr unsigned int kSilverL = 0xECF2FA;
constexpr unsigned int kWhite = 0xFFFFFF;

// A palette colour as Graphics draws it, 0xRRGGBBAA, fully opaque.
constexpr unsigned int Opaque(unsigned int rgb) { return rgb << 8 | 0xFFU; }

}  // namespace talmeth::palette
