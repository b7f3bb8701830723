#pragma once
// Standard base64 (A-Z, a-z, 0-9, '+', '/', '=' padding) on byte buffers, and
// the 32-bit-on-64-bit host test the start-up settings ask about.
#include <QByteArray>
#include <cstdint>
#include <optional>

// Never true here: the program is built natively for its host.
bool IsRunningOnWow64();

// Writes 4 characters per 3 bytes (rounded up) and a terminating zero; returns
// the character count without the '=' padding.
int Base64Encode(const std::uint8_t* source, int length, char* destination);
// Writes at most 3 bytes per 4 characters (rounded up); returns the bytes
// decoded (padding is not data). White space is skipped; -1 for a character
// outside the alphabet, padding before the end, a lone final character or a
// negative length.
int Base64Decode(const char* source, int length, std::uint8_t* destination);

// The same on whole byte arrays: the text of `bytes`, and the bytes of `text`
// (nothing for text that is not base64).
QByteArray Base64Text(const QByteArray& bytes);
std::optional<QByteArray> Base64Bytes(const QByteArray& text);
