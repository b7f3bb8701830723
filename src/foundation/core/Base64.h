#pragma once
// Standard base64 (A-Z, a-z, 0-9, '+', '/', '=' padding) on byte buffers.
#include <cstdint>

// Writes 4 characters per 3 bytes (rounded up) and a terminating zero; returns
// the character count without the '=' padding.
int Base64Encode(const std::uint8_t* source, int length, char* destination);
// Writes at most 3 bytes per 4 characters (rounded up); returns the bytes
// decoded (padding is not data). White space is skipped; -1 for a character
// outside the alphabet, padding before the end, a lone final character or a
// negative length.
int Base64Decode(const char* source, int length, std::uint8_t* destination);
