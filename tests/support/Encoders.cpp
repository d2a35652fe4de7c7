// Page encoders of the FLIC writer.

#include "FlicWriter.h"

namespace flic {

Chunk ByteRun(const Bytes&, int, int) { return Chunk{15, {}, {}}; }
Chunk DeltaFli(const Bytes&, const Bytes&, int, int) { return Chunk{12, {}, {}}; }
Chunk DeltaFlc(const Bytes&, const Bytes&, int, int) { return Chunk{7, {}, {}}; }

}  // namespace flic
