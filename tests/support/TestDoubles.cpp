/*
 * Constructors swap a facility (tick source, file system, file size limit) for a test version and
 * destructors put the former one back, so nested objects must end in reverse order. The free
 * functions read files and folders for comparison.
 */
#include "TestDoubles.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TManualClock::TManualClock(uint32_t Start) : FNow(Start)
{
    FPrevious = SetTickSource([this] { return FNow; });
}

TManualClock::~TManualClock()
{
    SetTickSource(std::move(FPrevious));
}

// FFiles is declared before FPrevious, so it exists when its address is handed over.
TScopedMemoryFiles::TScopedMemoryFiles() : FPrevious(SetFileSystem(&FFiles)) {}

TScopedMemoryFiles::~TScopedMemoryFiles()
{
    SetFileSystem(FPrevious);
}

TScratchFolder::TScratchFolder()
{
    std::string Template = (std::filesystem::temp_directory_path() / "tarvo-test-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in place.
    if (!::mkdtemp(Template.data()))
        throw std::runtime_error("cannot make a scratch folder");
    FPath = Template;
}

TScratchFolder::~TScratchFolder()
{
    // With an error code remove_all reports file system errors instead of throwing them out of the
    // destructor.
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
}

std::string FileText(const std::string& Name)
{
    std::ifstream In(Name, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

std::vector<std::string> FolderEntries(const std::string& Folder)
{
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder))
        Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

TFileSizeLimit::TFileSizeLimit(uint64_t Bytes) : FHandler(std::signal(SIGXFSZ, SIG_IGN))
{
    rlimit Limit{};
    getrlimit(RLIMIT_FSIZE, &Limit);
    FSoft = Limit.rlim_cur;
    // A soft limit above the hard one would be rejected; lowering just the soft one lets the
    // destructor raise it again.
    Limit.rlim_cur = std::min<rlim_t>(Bytes, Limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &Limit);
}

TFileSizeLimit::~TFileSizeLimit()
{
    rlimit Limit{};
    getrlimit(RLIMIT_FSIZE, &Limit);
    Limit.rlim_cur = FSoft;
    setrlimit(RLIMIT_FSIZE, &Limit);
    std::signal(SIGXFSZ, FHandler);
}

std::string CorpusFolder()
{
    const char* Source = std::getenv("TARVO_SOURCE_DIR");
    const std::filesystem::path Base = Source ? Source : TARVO_SOURCE_DIR;
    const std::filesystem::path Corpus = Base / ".." / "shared" / "corpus";
    // The manifest, not the folder, decides whether the corpus counts as present.
    return std::filesystem::exists(Corpus / "manifest.json") ? Corpus.lexically_normal().string() : "";
}
