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
     {"d0a284a0f4b43f75", "fca26f57724b0f4c", "60f37b17f09ce224", "205765b4c03a4603", "50dfe5d546c0dd2b",
      "6698a191c02d7acf", "b5a45570767c77a2", "686f99717e33a21c", "42d0f3882e2224f7", "0b7306efbb007e06",
      "64c35ec5280e9e62", "072cb40bceb54414", "2c5aaa849fcc0d98", "3d1d1cc5066b0e70", "e7b002db30c279eb",
      "68399330a23483f1"}},
    {"HiColour565", 0xAF44, 16, 37, 23,
     {"fea35b9e0d046039", "f8dd4ccfdaff605a", "9ba2204c703df57c", "2344bf5a6721dc5e", "5c42143e41e6c080",
      "3b782ccbecf945db", "51dff66089e9de67", "53bda773d29356ef", "34f92ccb0e77032c", "d9c34774d837c446",
      "f90e82f8e64f74df", "4f72f8d198800070", "4206ad6d82fc61b4", "c9a172cb465ee65c", "d4300e839d7dac0f",
      "2c531407cf0e1c81"}},
    {"HiColour555", 0xAF44, 15, 33, 20,
     {"f3a92e7ce9883943", "dc548e9b1bc26e0d", "4598e0c0902c4805", "915d8ad4d6e6f78b", "e48bc8a6c07825c7",
      "e0b0e343c87c099d", "57afe2decf60310b", "05e17e27879937fd", "52d51b943ac2339b", "7a0b6373ca9c7fc9",
      "9757d1483d043763", "4621e5254cdfb480", "8d342de02afe517a", "3dbe7396b75ca266", "280395fd9b26b74d",
      "7cf258c743789e6f"}},
};
