#pragma once
// SHA-256 (FIPS 180-4) of a byte block, as lowercase hex: the golden
// checksums of decoded frames are compared in this form.

#include <cstddef>
#include <cstdint>
#include <string>

std::string Sha256Hex(const uint8_t* Data, size_t Size);
