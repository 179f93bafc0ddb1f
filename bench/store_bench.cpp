// Loading and saving a large Devices tree: 10 devices with 10 profiles each, 60 buttons
// per profile and 4 actions in each of a button's 3 scripts (72,000 actions), beside
// pugixml alone parsing and writing the same files. Every benchmark reports the peak of
// heap memory in use during one run (pugixml's allocations included) as "peak_MiB".
//
// "--scale=N" (before the benchmark's own options) makes the tree N times as large, in
// devices: 10 * N devices of the same size, so that figures at --scale=1, 10 and 100 show
// how loading and saving grow with the catalogue. The pugixml references run over the
// same tree in the same run, e.g.
//     store_bench --scale=100 --benchmark_filter='Load|Pugixml|synced:0'
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "store/device_model.h"
#include "store/discovery.h"
#include "store/paths.h"
#include "store/profile_file.h"
#include "store/save.h"
#include "support/temporary_folder.h"

// ---- Heap accounting: every allocation carries its size in a header ----------------------

namespace {

// The benchmarks run on one thread, so plain counters do (and cost next to nothing).
std::size_t heapInUse = 0;
std::size_t heapPeak = 0;

constexpr std::size_t kHeader = alignof(std::max_align_t);

void* CountedAllocate(std::size_t size) noexcept {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) {
        return nullptr;
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    heapInUse += size;
    heapPeak = std::max(heapPeak, heapInUse);
    return block + kHeader;
}

void CountedFree(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
    heapInUse -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

void* AllocateOrThrow(std::size_t size) {
    void* pointer = CountedAllocate(size == 0 ? 1 : size);
    if (pointer == nullptr) {
        throw std::bad_alloc();
    }
    return pointer;
}

}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size == 0 ? 1 : size);
}
void operator delete(void* pointer) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer) noexcept {
    CountedFree(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    CountedFree(pointer);
}

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr int kDevicesAtScaleOne = 10;
constexpr int kProfiles = 10;
constexpr int kButtons = 60;
constexpr int kActionsPerScript = 4;

// Measures the peak of heap use above what was in use when it was made.
class PeakHeap {
  public:
    PeakHeap() : base_(heapInUse) { heapPeak = base_; }
    double MiB() const { return static_cast<double>(heapPeak - base_) / (1024.0 * 1024.0); }

  private:
    std::size_t base_;
};

void ReportPeak(benchmark::State& state, double peakMiB) {
    state.counters["peak_MiB"] = benchmark::Counter(peakMiB);
}

class NullBuffer final : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return c; }
};

TCVAction SampleAction(int button, int script, int line) {
    static const std::vector<TCVAction> kinds = {
        {1, "If mode is tv", "condition-ifif|mode|tv|False", 0, "1616condition.bmp"},
        {0, "Press Ctrl+A", "keyboard|event|65|True|False|False|False|0", 1, "1616keyboard.bmp"},
        {0, "Start the player", "execute-program|/usr/bin/player|--fullscreen|/tmp", 1,
         "1616run.bmp"},
        {0, "Volume up", "volume|increase|Master|Master|2048", 0, "1616sound.bmp"},
        {0, "Count presses", "variable-increment|presses|1", 0, "1616variables.bmp"},
        {0, "Switch profile", "profile|change|Remote & co|Films <HD>", 0, "1616profiles.bmp"},
    };
    TCVAction action = kinds[static_cast<std::size_t>(button + script + line) % kinds.size()];
    action.Caption = action.Caption.str() + ' ' + std::to_string(button);
    return action;
}

// Appends every piece in turn (plain appends keep GCC's -Wrestrict quiet).
template <typename... Pieces>
void Append(std::string& out, const Pieces&... pieces) {
    (out.append(pieces), ...);
}

std::string DeviceXml(int device) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<device>\n  <information>\n";
    Append(xml, "    <name>Remote ", std::to_string(device), "</name>\n");
    Append(xml, "    <manufacturer>Acme</manufacturer>\n    <image>remote.jpg</image>\n");
    Append(xml,
           "    <clientname>driver.so</clientname>\n    <filtercapable>TRUE</filtercapable>\n");
    Append(xml, "    <devicetype>PRESSREPEATUNPRESS</devicetype>\n  </information>\n  <buttons>\n");
    for (int b = 0; b < kButtons; ++b) {
        Append(xml, "    <button caption=\"Button ", std::to_string(b), "\" id=\"",
               std::to_string(b + 1), "\" image=\"rectangle|", std::to_string(b * 10), "|0|",
               std::to_string(b * 10 + 9), "|20\"/>\n");
    }
    Append(xml, "  </buttons>\n</device>\n");
    return xml;
}

// The tree on disk and the catalogue it holds, made once for the whole run.
class Tree {
  public:
    explicit Tree(int scale) : devices_(kDevicesAtScaleOne * scale) {
        for (int d = 0; d < devices_; ++d) {
            std::string folder = "remote-";
            folder += std::to_string(d);
            const fs::path deviceFile = DeviceFolder(base_, folder) / "device.xml";
            fs::create_directories(deviceFile.parent_path());
            std::ofstream(deviceFile, std::ios::binary) << DeviceXml(d);
            files_.push_back(deviceFile);

            TCVDevice device;
            device.FolderName = folder;
            for (int b = 0; b < kButtons; ++b) {
                TCVFilterDeviceButton& button = AppendTemplateButton(device);
                button.ID = b + 1;
            }
            for (int p = 0; p < kProfiles; ++p) {
                TCVProfile& profile = AppendEmptyProfile(device);
                SeedProfileButtons(device, profile);
                profile.Caption = "Profile ";
                profile.Caption += std::to_string(p);
                for (int b = 0; b < kButtons; ++b) {
                    TCVFilterDeviceButton& button = profile.Buttons[static_cast<std::size_t>(b)];
                    button.Filtered = (b + p) % 3 == 0;
                    for (int line = 0; line < kActionsPerScript; ++line) {
                        button.PressedActions.push_back(SampleAction(b, 0, line));
                        button.UnpressedActions.push_back(SampleAction(b, 1, line));
                        button.RepeatedActions.push_back(SampleAction(b, 2, line));
                    }
                }
            }
            catalogue_.push_back(std::move(device));
        }
        WriteEditedProfiles(base_, catalogue_, SaveOptions{.flushToDisk = false});
        catalogue_ = LoadCatalogue(base_, log_);
        for (const TCVDevice& device : catalogue_) {
            for (std::size_t p = 0; p < device.Profiles.size(); ++p) {
                files_.push_back(ProfileFilePath(base_, device.FolderName, p));
                profileFiles_.push_back(files_.back());
                bytes_ += fs::file_size(files_.back());
            }
        }
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    const fs::path& Base() const { return base_; }
    const TArrayOfCVDevice& Catalogue() const { return catalogue_; }
    const std::vector<fs::path>& Files() const { return files_; }
    const std::vector<fs::path>& ProfileFiles() const { return profileFiles_; }
    // Makes every profile file an hour old, as files written in an earlier session are.
    void AgeProfileFiles() const {
        for (const fs::path& file : profileFiles_) {
            fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
    }
    std::uintmax_t ProfileBytes() const { return bytes_; }
    std::size_t Actions() const {
        return static_cast<std::size_t>(devices_) * kProfiles * kButtons * 3 * kActionsPerScript;
    }
    Log& Nowhere() { return log_; }

  private:
    int devices_;
    testing::TemporaryFolder folder_{"corvane-store-bench-"};
    fs::path base_ = folder_.Path();
    TArrayOfCVDevice catalogue_;
    std::vector<fs::path> files_;  // every device.xml and profile file
    std::vector<fs::path> profileFiles_;
    std::uintmax_t bytes_ = 0;
    NullBuffer nullBuffer_;
    std::ostream nowhere_{&nullBuffer_};
    Log log_{nowhere_};
};

// How many times store_bench's tree the benchmarks work on: --scale, set once before
// they run.
int treeScale = 1;

Tree& TheTree() {
    static Tree tree(treeScale);
    return tree;
}

std::size_t CountActions(const TArrayOfCVDevice& catalogue) {
    std::size_t count = 0;
    for (const TCVDevice& device : catalogue) {
        for (const TCVProfile& profile : device.Profiles) {
            for (const TCVFilterDeviceButton& button : profile.Buttons) {
                count += button.PressedActions.size() + button.UnpressedActions.size() +
                         button.RepeatedActions.size();
            }
        }
    }
    return count;
}

// Discovery and profile loading into a new catalogue.
void BM_LoadCatalogue(benchmark::State& state) {
    Tree& tree = TheTree();
    double peak = 0;
    for (auto _ : state) {
        const PeakHeap heap;
        TArrayOfCVDevice catalogue = LoadCatalogue(tree.Base(), tree.Nowhere());
        benchmark::DoNotOptimize(catalogue.data());
        // Releasing the catalogue is not part of loading it.
        state.PauseTiming();
        peak = std::max(peak, heap.MiB());
        if (CountActions(catalogue) != tree.Actions()) {
            state.SkipWithError("the tree did not load whole");
        }
        catalogue = {};
        state.ResumeTiming();
    }
    ReportPeak(state, peak);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(tree.ProfileBytes()));
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

// The editing copy that the configuration window works on: a copy of the loaded
// catalogue, independent of it (the texts are shared, being immutable).
void BM_CopyCatalogue(benchmark::State& state) {
    Tree& tree = TheTree();
    double peak = 0;
    for (auto _ : state) {
        const PeakHeap heap;
        TArrayOfCVDevice copy;
        CopyDeviceArray(tree.Catalogue(), copy);
        benchmark::DoNotOptimize(copy.data());
        state.PauseTiming();
        peak = std::max(peak, heap.MiB());
        copy = {};
        state.ResumeTiming();
    }
    ReportPeak(state, peak);
}
BENCHMARK(BM_CopyCatalogue)->Unit(benchmark::kMillisecond);

// pugixml alone loading and parsing every file of the tree, one document at a time.
void BM_PugixmlParse(benchmark::State& state) {
    Tree& tree = TheTree();
    double peak = 0;
    for (auto _ : state) {
        const PeakHeap heap;
        for (const fs::path& file : tree.Files()) {
            pugi::xml_document document;
            if (!document.load_file(file.c_str())) {
                state.SkipWithError("pugixml cannot parse a file");
            }
            benchmark::DoNotOptimize(document.first_child());
        }
        peak = std::max(peak, heap.MiB());
    }
    ReportPeak(state, peak);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(tree.ProfileBytes()));
}
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

// The editing copy with every profile caption changed, so that a save of it rewrites
// every profile file.
TArrayOfCVDevice EveryProfileChanged(const TArrayOfCVDevice& catalogue) {
    TArrayOfCVDevice changed = catalogue;
    for (TCVDevice& device : changed) {
        for (TCVProfile& profile : device.Profiles) {
            profile.Caption += " (changed)";
        }
    }
    return changed;
}

// The whole save of an editing copy in which every profile changed: every profile file
// written and replaced atomically, the catalogue replaced. Each run saves the other of
// two editing copies, so that every file changes every time. Argument: 1 when every
// file is synced to the disk before it replaces the old one.
void BM_SaveEveryProfileChanged(benchmark::State& state) {
    Tree& tree = TheTree();
    const std::array<TArrayOfCVDevice, 2> editing = {EveryProfileChanged(tree.Catalogue()),
                                                     tree.Catalogue()};
    SavedProfileFiles savedFiles;  // as the runtime keeps it
    const SaveOptions options{.flushToDisk = state.range(0) != 0, .savedFiles = &savedFiles};
    TArrayOfCVDevice catalogue;
    double peak = 0;
    std::size_t run = 0;
    for (auto _ : state) {
        const PeakHeap heap;
        const SaveSummary summary = SaveEditedConfiguration(
            tree.Base(), editing[run++ % 2], ReplaceCatalogueIn(catalogue), {}, options);
        peak = std::max(peak, heap.MiB());
        if (summary.written.size() != tree.ProfileFiles().size()) {
            state.SkipWithError("not every profile file was written");
        }
    }
    if (run % 2 == 1) {
        WriteEditedProfiles(tree.Base(), tree.Catalogue(), SaveOptions{.flushToDisk = false});
    }
    ReportPeak(state, peak);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(tree.ProfileBytes()));
}
BENCHMARK(BM_SaveEveryProfileChanged)
    ->ArgName("synced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The whole save after one action of one profile changed in the editing copy: only that
// profile's file is written, the catalogue replaced. The action changes back and forth
// between runs (outside the measured time, as the user edits before pressing "OK").
// Argument "remembered": 1 when the save knows which files hold their profiles, as the
// runtime reads them at start and every save keeps up to date; 0 when it compares every
// file, as after a failed save.
void BM_SaveOneActionChanged(benchmark::State& state) {
    Tree& tree = TheTree();
    SavedProfileFiles savedFiles;
    const SaveOptions options{.flushToDisk = state.range(0) != 0,
                              .savedFiles = state.range(1) != 0 ? &savedFiles : nullptr};
    TArrayOfCVDevice editing = tree.Catalogue();
    // Taken anew for every change: the saved catalogue shares the editing copy's tables.
    const auto action = [&editing]() -> TCVAction& {
        return editing[4].Profiles[7].Buttons[30].PressedActions[2];
    };
    const std::array<SharedText, 2> captions = {SharedText("Changed"), action().Caption};
    TArrayOfCVDevice catalogue;
    // The files as an earlier session saved them, read as the runtime reads them at start.
    SaveEditedConfiguration(tree.Base(), editing, ReplaceCatalogueIn(catalogue), {},
                            SaveOptions{.flushToDisk = false});
    tree.AgeProfileFiles();
    if (options.savedFiles != nullptr) {
        RememberProfileFiles(tree.Base(), editing, savedFiles);
    }
    double peak = 0;
    std::size_t run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        action().Caption = captions[run++ % 2];
        state.ResumeTiming();
        const PeakHeap heap;
        const SaveSummary summary = SaveEditedConfiguration(
            tree.Base(), editing, ReplaceCatalogueIn(catalogue), {}, options);
        peak = std::max(peak, heap.MiB());
        if (summary.written.size() != 1) {
            state.SkipWithError("not exactly one profile file was written");
        }
    }
    if (run % 2 == 1) {
        WriteEditedProfiles(tree.Base(), tree.Catalogue(), SaveOptions{.flushToDisk = false});
    }
    ReportPeak(state, peak);
}
BENCHMARK(BM_SaveOneActionChanged)
    ->ArgNames({"synced", "remembered"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// The whole save when nothing changed: no file is written.
void BM_SaveNothingChanged(benchmark::State& state) {
    Tree& tree = TheTree();
    TArrayOfCVDevice catalogue;
    for (auto _ : state) {
        SaveEditedConfiguration(tree.Base(), tree.Catalogue(), ReplaceCatalogueIn(catalogue), {},
                                SaveOptions{});
    }
}
BENCHMARK(BM_SaveNothingChanged)->Unit(benchmark::kMillisecond);

// Only the files of the save, when every file holds its bytes already: every profile
// turned into its bytes and compared with its file, nothing written.
void BM_WriteEditedProfiles(benchmark::State& state) {
    Tree& tree = TheTree();
    double peak = 0;
    for (auto _ : state) {
        const PeakHeap heap;
        WriteEditedProfiles(tree.Base(), tree.Catalogue(), SaveOptions{.flushToDisk = false});
        peak = std::max(peak, heap.MiB());
    }
    ReportPeak(state, peak);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(tree.ProfileBytes()));
}
BENCHMARK(BM_WriteEditedProfiles)->Unit(benchmark::kMillisecond);

// Only the documents: every profile turned into its bytes, nothing written.
void BM_ProfileDocuments(benchmark::State& state) {
    Tree& tree = TheTree();
    for (auto _ : state) {
        for (const TCVDevice& device : tree.Catalogue()) {
            for (const TCVProfile& profile : device.Profiles) {
                benchmark::DoNotOptimize(ProfileDocument(profile).size());
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(tree.ProfileBytes()));
}
BENCHMARK(BM_ProfileDocuments)->Unit(benchmark::kMillisecond);

// pugixml alone writing the same profile files from documents it holds already, in the
// same format (no declaration, no indentation), each file overwritten in place.
void BM_PugixmlWrite(benchmark::State& state) {
    Tree& tree = TheTree();
    std::vector<pugi::xml_document> documents(tree.ProfileFiles().size());
    for (std::size_t i = 0; i < documents.size(); ++i) {
        documents[i].load_file(tree.ProfileFiles()[i].c_str());
    }
    double peak = 0;
    for (auto _ : state) {
        const PeakHeap heap;
        for (std::size_t i = 0; i < documents.size(); ++i) {
            if (!documents[i].save_file(tree.ProfileFiles()[i].c_str(), "",
                                        pugi::format_raw | pugi::format_no_declaration)) {
                state.SkipWithError("pugixml cannot write a file");
            }
        }
        peak = std::max(peak, heap.MiB());
    }
    ReportPeak(state, peak);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(tree.ProfileBytes()));
}
BENCHMARK(BM_PugixmlWrite)->Unit(benchmark::kMillisecond);

// pugixml alone writing the one profile file that BM_SaveOneActionChanged writes, from
// a document it holds already: the floor of a save of one changed action.
void BM_PugixmlWriteOne(benchmark::State& state) {
    Tree& tree = TheTree();
    const fs::path file = ProfileFilePath(tree.Base(), tree.Catalogue()[4].FolderName, 7);
    pugi::xml_document document;
    document.load_file(file.c_str());
    for (auto _ : state) {
        if (!document.save_file(file.c_str(), "", pugi::format_raw | pugi::format_no_declaration)) {
            state.SkipWithError("pugixml cannot write the file");
        }
    }
}
BENCHMARK(BM_PugixmlWriteOne)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane

// Takes "--scale=N" out of the arguments; false when it is there but N is not a whole
// number from 1 to 1000.
bool TakeScale(int& argc, char** argv, int& scale) {
    constexpr std::string_view kOption = "--scale=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!argument.starts_with(kOption)) {
            argv[kept++] = argv[i];
            continue;
        }
        const std::string_view digits = argument.substr(kOption.size());
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), scale);
        if (error != std::errc() || end != digits.data() + digits.size() || scale < 1 ||
            scale > 1000) {
            std::fprintf(stderr, "store_bench: --scale takes a whole number from 1 to 1000\n");
            return false;
        }
    }
    argc = kept;
    argv[kept] = nullptr;
    return true;
}

int main(int argc, char** argv) {
    if (!TakeScale(argc, argv, corvane::treeScale)) {
        return 1;
    }
    benchmark::AddCustomContext("scale", std::to_string(corvane::treeScale));
    pugi::set_memory_management_functions(CountedAllocate, CountedFree);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
