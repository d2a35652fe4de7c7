#pragma once
// The generator's hi-colour samples, one of each variant, with FFmpeg's
// frames of them: the first 16 hex digits of each frame's SHA-256, from
// `ffmpeg -i FILE -f rawvideo -pix_fmt rgb555le` (rgb565le for 5-6-5) on
// the files `tarvo_make_sample hicolour-555|hicolour-565|hicolour-15` writes.

#include "FlicWriter.h"
#include "SampleScenes.h"

#include <QCryptographicHash>

#include <ostream>
#include <string>
#include <vector>

struct HiColourSample {
    const char* Name;
    uint16_t Magic;
    uint16_t Depth;
    uint16_t Width;
    uint16_t Height;
    std::vector<std::string> Frames;

    bool Green6() const { return Magic == 0xAF44 && Depth == 16; }
    // Frames frames of the sample; FFmpeg's hashes hold for the first 16.
    flic::Animation Animation(int Count = 16) const
    {
        return samples::HiColourShapes(Magic, Depth, Width, Height, Count, true);
    }
};

inline std::ostream& operator<<(std::ostream& Out, const HiColourSample& Sample)
{
    return Out << Sample.Name;
}

inline std::string FrameHash(const uint8_t* Page, size_t Size)
{
    const QByteArray Data(reinterpret_cast<const char*>(Page), qsizetype(Size));
    return QCryptographicHash::hash(Data, QCryptographicHash::Sha256).toHex().left(16).toStdString();
}

inline const HiColourSample HiColourSamples[] = {
    {"Flc555", 0xAF12, 16, 37, 23,
     {"d0a284a0f4b43f75", "022ee22f10b36a1b", "60f37b17f09ce224", "06a785c931685f5e", "50dfe5d546c0dd2b",
      "f7558a48b62b789f", "b5a45570767c77a2", "5b2ba1a71b3959d9", "42d0f3882e2224f7", "3d80d87494ffeab0",
      "64c35ec5280e9e62", "18ec28501f99ace6", "2c5aaa849fcc0d98", "05b2ed38cae26ad0", "e7b002db30c279eb",
      "ee3ca1ff77878cf2"}},
    {"HiColour565", 0xAF44, 16, 37, 23,
     {"fea35b9e0d046039", "89901c276685eb13", "9ba2204c703df57c", "22a84b29921c7ff3", "5c42143e41e6c080",
      "c5d1ce8192e352cd", "51dff66089e9de67", "bb4dd1b39a0714fd", "34f92ccb0e77032c", "fbddde66430a91ea",
      "f90e82f8e64f74df", "3765fb3b79f08f28", "4206ad6d82fc61b4", "6b38bb7fae416e06", "d4300e839d7dac0f",
      "a7554136804e5b20"}},
    {"HiColour555", 0xAF44, 15, 33, 20,
     {"f3a92e7ce9883943", "e5c182f628612987", "4598e0c0902c4805", "62de819edcd00c61", "e48bc8a6c07825c7",
      "586d90c88ed60a85", "57afe2decf60310b", "5a5dcff9af2a425d", "52d51b943ac2339b", "9e6a44554589039a",
      "9757d1483d043763", "58511ce1f9749487", "8d342de02afe517a", "a8076de15ce6742b", "280395fd9b26b74d",
      "6114aabf950eb21c"}},
};
