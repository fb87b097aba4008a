/*
 * Funnels the three severity calls into one helper that optionally echoes to stderr and appends to
 * a single process-wide list, which the query functions read back. The list is capped, so on a
 * long run it holds the newest messages only.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
std::vector<LogEntry>& Store() {
    static std::vector<LogEntry> entries;
    return entries;
}
bool g_echo = true;
// Bounded so a noisy loop cannot eat memory.
constexpr size_t kMaxEntries = 10000;

void Add(LogLevel level, std::string message) {
    if (g_echo) {
        const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
        std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
    }
    auto& entries = Store();
    // Drops the oldest entry to make room: with 10000 stored, the next message removes the first
    // and the size stays 10000. Erasing at the front shifts the whole vector, a cost paid only
    // once the cap is reached.
    if (entries.size() >= kMaxEntries) entries.erase(entries.begin());
    entries.push_back({level, std::move(message)});
}
}  // namespace

namespace Log {
void Info(std::string message) { Add(LogLevel::Info, std::move(message)); }
void Warning(std::string message) { Add(LogLevel::Warning, std::move(message)); }
void Error(std::string message) { Add(LogLevel::Error, std::move(message)); }
const std::vector<LogEntry>& Entries() { return Store(); }
bool Contains(const std::string& fragment) {
    for (const auto& e : Store())
        if (e.level != LogLevel::Info && e.message.find(fragment) != std::string::npos) return true;
    return false;
}
void Clear() { Store().clear(); }
void SetEcho(bool echo) { g_echo = echo; }
}  // namespace Log

}  // namespace engine
