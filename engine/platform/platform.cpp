/*
 * Supplies the file and picture services that hosts share. A resource picture passes a path check,
 * a bounded read and a check of its header before the one decoder installed for the process sees
 * it. Results are cached by the name asked for and by file path, and preloading threads feed the
 * same lookup through futures that LoadResourcePicture waits on. The caches have no lock: workers
 * touch only their jobs and copies of the decoder and cleanup, so the caches belong to the thread
 * that calls these methods.
 */
#include "engine/platform/platform.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace engine {
namespace {
// Built on first use, so a decoder can be installed even while the globals of other files are
// still being constructed.
PictureDecoder& Decoder() {
    static PictureDecoder decoder;
    return decoder;
}
std::function<void()>& ThreadCleanup() {
    static std::function<void()> cleanup;
    return cleanup;
}
}  // namespace

// A decoder's refusal becomes nothing, with its warning given here: decoders also run on the
// preloading threads, which must not log.
static Picture Refused(Picture p) {
    // A refusal arrives as a picture that is not valid but carries a problem text. Null, or an
    // invalid picture without a text, passes through unchanged, so callers still have to test
    // IsValid.
    if (p && !IsValid(p) && !p->problem.empty()) {
        Log::Warning("picture not decoded: it " + p->problem);
        return nullptr;
    }
    return p;
}

void SetPictureDecoder(PictureDecoder decoder) { Decoder() = std::move(decoder); }
void SetPictureThreadCleanup(std::function<void()> cleanup) { ThreadCleanup() = std::move(cleanup); }

bool Platform::FileExists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

FileRead Platform::Read(const std::string& path, size_t maxBytes) const { return ReadRegularFile(path, maxBytes); }

FileRead Platform::ReadInside(const std::string& folder, std::string_view relative, size_t maxBytes) const {
    FileRead outside;
    outside.status = ReadStatus::Outside;
    outside.reason = "is not a path inside its folder";
    // The text is checked first, so a path with ".." never reaches the file system; ResolveInside
    // then catches links, which the text cannot show.
    if (!IsSafeRelativePath(relative)) return outside;
    Resolved resolved = ResolveInside(folder, relative);
    if (resolved.status == ResolveStatus::Outside) {
        outside.reason = "leads outside its folder through a link";
        return outside;
    }
    // A missing file is read all the same: a host may find it where the file system does not
    // (packaged assets).
    return Read(resolved.status == ResolveStatus::Inside ? resolved.path : folder + "/" + std::string(relative), maxBytes);
}

std::optional<std::string> Platform::ReadFile(const std::string& path) const {
    FileRead read = Read(path, kMaxContentFileBytes);
    if (!read.ok()) return std::nullopt;
    return std::move(read.bytes);
}

std::optional<WriteFailure> Platform::WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
    if (!HoldsDataFolder()) return WriteFailure{EBUSY, "cannot write " + path + ": another copy of the game holds the data folder"};
    return WriteFileAtomically(path, bytes);
}

Picture Platform::DecodePicture(std::string_view bytes, PictureSizeLimit limit) const {
    if (auto problem = PictureSizeProblem(bytes)) {
        Log::Warning("picture not decoded: it " + *problem);
        return nullptr;
    }
    if (!Decoder()) {
        Log::Warning("no picture decoder installed; pictures show as placeholders");
        return nullptr;
    }
    return Refused(Decoder()(bytes, limit));
}

std::optional<std::string> Platform::ResolveResource(std::string_view path) const {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    const std::string folder = AssetRoot() + "/resources";
    // The name as given is tried before the added extensions: "a/b" looks for a/b, a/b.png,
    // a/b.jpg and a/b.jpeg in turn. The first one that exists decides, even if it is then refused.
    for (const char* ext : {"", ".png", ".jpg", ".jpeg"}) {
        std::string relative = std::string(path) + ext;
        if (!FileExists(folder + "/" + relative)) continue;
        // Only Outside is refused: a host whose FileExists knows packaged assets can accept a file
        // that ResolveInside reports as Missing.
        if (ResolveInside(folder, relative).status == ResolveStatus::Outside) {
            Log::Warning("resource \"" + relative + "\" leads outside the resources folder through a link; not read");
            return std::nullopt;
        }
        return folder + "/" + relative;
    }
    return std::nullopt;
}

Picture Platform::LoadResourcePicture(std::string_view path, PictureSizeLimit limit) const {
    // The limit is part of both keys, since one file scaled to two limits is two pictures: "a"
    // limited to 200 x 100 is kept as "a@200x100". Without a limit nothing is added, which is what
    // lets a preloaded picture, keyed by its bare path, be found below.
    std::string limitText;
    if (limit.width > 0 || limit.height > 0)
        limitText = '@' + std::to_string(limit.width) + 'x' + std::to_string(limit.height);
    const std::string name = std::string(path) + limitText;
    if (auto it = resourcesByName_.find(name); it != resourcesByName_.end() && IsValid(it->second)) return it->second;
    auto resolved = ResolveResource(path);
    if (!resolved) {
        Log::Warning("resource picture \"" + std::string(path) + "\" not found; showing a placeholder");
        return MakePlaceholderPicture();
    }
    const std::string key = *resolved + limitText;
    // Another name for the same file, such as the one with its extension, may have loaded it
    // already. Remembering this name lets the next call skip the path lookup.
    if (auto it = resources_.find(key); it != resources_.end() && IsValid(it->second))
        return resourcesByName_[name] = it->second;
    Picture p;
    if (auto it = preloading_.find(key); it != preloading_.end()) {
        // Blocks until the worker has set this result. The entry is then erased, so a picture
        // destroyed later is read from its file again and not taken from the old future.
        p = Refused(it->second.get());
        preloading_.erase(it);
    } else {
        FileRead read = Read(*resolved, kMaxPictureFileBytes);
        if (!read.ok()) {
            Log::Warning("resource picture " + *resolved + " " + read.reason + "; showing a placeholder");
            return MakePlaceholderPicture();
        }
        p = DecodePicture(read.bytes, limit);
    }
    // Failed decodes count too; cache hits and failed reads have returned before this.
    ++resourceDecodes_;
    if (!IsValid(p)) {
        // Not kept: a file fixed or a decoder installed later is read again.
        Log::Warning("resource picture \"" + std::string(path) + "\" cannot be decoded; showing a placeholder");
        return MakePlaceholderPicture();
    }
    resources_[key] = p;
    resourcesByName_[name] = p;
    return p;
}

Platform::~Platform() {
    // A std::thread destroyed while joinable ends the program. The workers finish all queued jobs
    // first, so this can wait for pictures nobody asked for.
    for (std::thread& t : preloaders_) t.join();
}

void Platform::PreloadResourcePictures(std::span<const std::string_view> paths) const {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)paths;  // no threads: each picture is decoded when first asked for
#else
    struct Job {
        std::string bytes;
        std::promise<Picture> done;
    };
    // Shared because the threads outlive this call: each worker's copy keeps the jobs alive. The
    // vector must not grow once a thread runs, as workers hold references into it.
    auto jobs = std::make_shared<std::vector<Job>>();
    std::vector<std::string> keys;
    for (std::string_view path : paths) {
        if (resourcesByName_.count(std::string(path))) continue;
        auto resolved = ResolveResource(path);
        // Two names can lead to one file, so duplicates are dropped by path: within this call
        // through keys, across calls through preloading_.
        if (!resolved || preloading_.count(*resolved) || std::find(keys.begin(), keys.end(), *resolved) != keys.end())
            continue;
        if (auto it = resources_.find(*resolved); it != resources_.end() && IsValid(it->second)) continue;
        // Whatever is wrong with a file is left to LoadResourcePicture, which says so. The checks
        // DecodePicture makes are made here, on this thread.
        FileRead read = Read(*resolved, kMaxPictureFileBytes);
        if (!read.ok() || PictureSizeProblem(read.bytes) || !Decoder()) continue;
        jobs->push_back({std::move(read.bytes), {}});
        keys.push_back(*resolved);
    }
    if (jobs->empty()) return;
    std::vector<std::shared_future<Picture>> results;
    for (Job& job : *jobs) results.push_back(job.done.get_future().share());
    // One core is left to the calling thread: 6 jobs on 4 cores give min(6, 3, 4) = 3 threads.
    // hardware_concurrency may return 0, and the floor of 2 still allows one worker.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>({jobs->size(), cores - 1, 4});
    auto next = std::make_shared<std::atomic<size_t>>(0);
    PictureDecoder decode = Decoder();  // copies: the workers never read the shared ones
    std::function<void()> cleanup = ThreadCleanup();
    size_t started = 0;
    for (; started < threads; ++started) {
        try {
            preloaders_.emplace_back([jobs, next, decode, cleanup] {
                // The atomic increment hands each index to one worker, so no job is decoded twice.
                for (size_t i; (i = (*next)++) < jobs->size();) {
                    Job& job = (*jobs)[i];
                    try {
                        job.done.set_value(decode(job.bytes, {}));
                    } catch (...) {
                        // An exception leaving the thread's function would end the program. As a
                        // null picture it reaches LoadResourcePicture, which shows a placeholder.
                        job.done.set_value(nullptr);
                    }
                    // Frees the file's bytes now; clear() could keep the capacity until the last
                    // worker lets go of the jobs.
                    std::string().swap(job.bytes);
                }
                if (cleanup) cleanup();
            });
        } catch (const std::system_error&) {
            break;  // no more threads; those started take every job
        }
    }
    // Nothing is entered in preloading_ in this case, because no worker would ever fulfil those
    // futures.
    if (started == 0) return;  // no thread at all: pictures are decoded when asked for
    for (size_t i = 0; i < keys.size(); ++i) preloading_[keys[i]] = std::move(results[i]);
#endif
}

// Compares whole parts between slashes, so "a/../b" is refused while "a/..b" passes; empty parts
// and a single dot are accepted too. Links are not looked at, so callers that need the real
// location follow this with ResolveInside.
bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace engine
