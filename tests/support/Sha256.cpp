/*
 * Hashes a block held in memory and returns 64 hex digits. Sha256Hex feeds the whole 64-byte
 * blocks to Compress straight from the input, then builds the last one or two in a local buffer
 * with the padding and the length. Compress updates State in place, so the blocks must go through
 * it in order.
 */
#include "Sha256.h"

#include <array>
#include <cstring>

namespace {

constexpr std::array<uint32_t, 64> RoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr uint32_t Rotr(uint32_t Value, unsigned Bits)
{
    // Bits must be 1 to 31: with 0 or 32 one of the shifts would be by the full width, which is
    // undefined.
    return (Value >> Bits) | (Value << (32 - Bits));
}

void Compress(std::array<uint32_t, 8>& State, const uint8_t* Block)
{
    uint32_t W[64];
    for (int I = 0; I < 16; ++I)
        W[I] = uint32_t(Block[4 * I]) << 24 | uint32_t(Block[4 * I + 1]) << 16 | uint32_t(Block[4 * I + 2]) << 8 |
               Block[4 * I + 3];
    for (int I = 16; I < 64; ++I) {
        const uint32_t S0 = Rotr(W[I - 15], 7) ^ Rotr(W[I - 15], 18) ^ (W[I - 15] >> 3);
        const uint32_t S1 = Rotr(W[I - 2], 17) ^ Rotr(W[I - 2], 19) ^ (W[I - 2] >> 10);
        W[I] = W[I - 16] + S0 + W[I - 7] + S1;
    }
    // These are copies; State keeps the old values, which are added to the result of the rounds
    // below.
    auto [A, B, C, D, E, F, G, H] = State;
    for (int I = 0; I < 64; ++I) {
        const uint32_t T1 = H + (Rotr(E, 6) ^ Rotr(E, 11) ^ Rotr(E, 25)) + ((E & F) ^ (~E & G)) + RoundConstants[I] + W[I];
        const uint32_t T2 = (Rotr(A, 2) ^ Rotr(A, 13) ^ Rotr(A, 22)) + ((A & B) ^ (A & C) ^ (B & C));
        H = G;
        G = F;
        F = E;
        E = D + T1;
        D = C;
        C = B;
        B = A;
        A = T1 + T2;
    }
    const uint32_t Result[8] = {A, B, C, D, E, F, G, H};
    for (int I = 0; I < 8; ++I)
        State[I] += Result[I];
}

}  // namespace

std::string Sha256Hex(const uint8_t* Data, size_t Size)
{
    std::array<uint32_t, 8> State = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    size_t Done = 0;
    for (; Size - Done >= 64; Done += 64)
        Compress(State, Data + Done);

    // The tail, a 1 bit, zeros, and the length in bits in the last 8 bytes.
    uint8_t Tail[128] = {};
    const size_t Left = Size - Done;
    // Skipped when nothing is left over, since Data may be null when Size is 0.
    if (Left > 0)
        std::memcpy(Tail, Data + Done, Left);
    Tail[Left] = 0x80;
    // The 0x80 byte and the length need 9 bytes: 55 bytes left over just fill one block, 56 need a
    // second.
    const size_t TailSize = Left < 56 ? 64 : 128;
    const uint64_t Bits = uint64_t(Size) * 8;
    // Stored with the lowest byte last, the same order in which Compress reads its words.
    for (int I = 0; I < 8; ++I)
        Tail[TailSize - 1 - I] = uint8_t(Bits >> (8 * I));
    for (size_t Offset = 0; Offset < TailSize; Offset += 64)
        Compress(State, Tail + Offset);

    static const char Digits[] = "0123456789abcdef";
    std::string Hex;
    for (uint32_t Word : State)
        for (int Shift = 28; Shift >= 0; Shift -= 4)
            Hex += Digits[(Word >> Shift) & 15];
    return Hex;
}
