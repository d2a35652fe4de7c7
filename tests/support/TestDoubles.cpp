#include "TestDoubles.h"

#include <cstdlib>
#include <filesystem>

TManualClock::TManualClock(uint32_t Start) : FNow(Start)
{
    FPrevious = SetTickSource([this] { return FNow; });
}

TManualClock::~TManualClock()
{
    SetTickSource(std::move(FPrevious));
}

TScopedMemoryFiles::TScopedMemoryFiles() : FPrevious(SetFileSystem(&FFiles)) {}

TScopedMemoryFiles::~TScopedMemoryFiles()
{
    SetFileSystem(FPrevious);
}

TScratchFolder::TScratchFolder()
{
    std::string Template = (std::filesystem::temp_directory_path() / "tarvo-test-XXXXXX").string();
    if (!::mkdtemp(Template.data()))
        throw std::runtime_error("cannot make a scratch folder");
    FPath = Template;
}

TScratchFolder::~TScratchFolder()
{
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
}

std::string CorpusFolder()
{
    const char* Source = std::getenv("TARVO_SOURCE_DIR");
    const std::filesystem::path Base = Source ? Source : TARVO_SOURCE_DIR;
    const std::filesystem::path Corpus = Base / ".." / "shared" / "corpus";
    return std::filesystem::exists(Corpus / "manifest.json") ? Corpus.lexically_normal().string() : "";
}
