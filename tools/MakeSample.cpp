// Makes the sample animation and the benchmark animations:
//   tarvo_make_sample demo FILE          the demo of samples/demo.flc
//   tarvo_make_sample bench-flc FILE     640 x 480 FLC of moving shapes
//   tarvo_make_sample bench-fli FILE     320 x 200 FLI of moving shapes
// The output depends on nothing but the program, so it can be made again
// byte for byte.

#include "SampleScenes.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: tarvo_make_sample demo|bench-flc|bench-fli FILE\n");
    return 2;
}

}  // namespace

int main(int Argc, char** Argv)
{
    if (Argc != 3)
        return Usage();
    const std::string Kind = Argv[1];
    const std::string FileName = Argv[2];
    try {
        flic::Animation Animation;
        if (Kind == "demo")
            Animation = samples::Demo();
        else if (Kind == "bench-flc")
            Animation = samples::MovingShapes(0xAF12, 640, 480, 60);
        else if (Kind == "bench-fli")
            Animation = samples::MovingShapes(0xAF11, 320, 200, 60);
        else
            return Usage();
        const flic::Bytes File = flic::Build(Animation);
        flic::WriteFile(FileName, File);
        std::printf("%s: %u x %u, %zu frames, %zu bytes\n", FileName.c_str(), Animation.Width, Animation.Height,
                    Animation.Frames.size(), File.size());
        return 0;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "tarvo_make_sample: %s\n", Error.what());
        return 1;
    }
}
