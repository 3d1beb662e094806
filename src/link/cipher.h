#pragma once

#include <QByteArray>
#include <QString>

namespace ozlet {

class Settings;

// The two reversible text ciphers of the app. Every character of a text or key counts as one
// byte: the low eight bits of its code. Callers escape their texts first (escape.h), which
// leaves plain ASCII.
//
// Type "B" (CipherFormB): each character is shifted up by a key character, the sum taken
// modulo 256 so that it stays one byte, then Base64 (standard alphabet, padded, no line breaks).
// Text position 0 uses the last key character, position 1 the first, and so on, wrapping.
// An empty key shifts nothing.
//
// Type "R" (CipherFormR): Rijndael with a 32-byte block and key in CBC mode, written as
// lower-case hex: a fresh 32-byte initialisation vector, then one 32-byte block per 32
// characters, the last filled with zero bytes. The key is its first 32 characters, zero-filled.
// Deciphering keeps the zero fill: the result ends in that many characters of code 0.
//
// Neither ever fails loudly. Input that the matching encrypt cannot have made gives the empty
// text: form B with a character outside the Base64 alphabet or misplaced padding (missing
// padding is accepted); form R with an odd number of digits, a non-hex character, or a length
// other than 64 digits of vector plus 64 per block. Hex is read in either case, after an
// optional leading "0x". A wrong key gives garbage characters, not an error. Characters of code
// 256 or more lose their high bits (their low byte is enciphered), so they do not come back;
// escape them. Any type but "B" or "R" gives the empty text.
QString encrypt(const QString& text, const QString& key, const QString& type);
QString decrypt(const QString& text, const QString& key, const QString& type);

// Form R under a given initialisation vector, so tests can check known answers; the empty text
// unless iv holds exactly 32 bytes.
QString encryptFormRWithIv(const QString& text, const QString& key, const QByteArray& iv);

// MD5 of the text (low eight bits of each character), as 32 lower-case hex digits.
QString emdkey(const QString& text);

// Step the last character of a 32-character text forward ("9" -> "0", "z" -> "a", "Z" -> "A")
// or back; any other length is returned unchanged.
QString encpwd(const QString& text);
QString unencpwd(const QString& text);

// The key used where a caller has none of its own: the setting "cipher/defaultkey".
inline constexpr const char* kDefaultCipherKeySetting = "cipher/defaultkey";
inline constexpr const char* kDefaultCipherKeyValue = "#qzv!";
QString defaultCipherKey(const Settings& settings);

} // namespace ozlet
