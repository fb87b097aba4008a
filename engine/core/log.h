// The engine's log: warnings and errors kept in memory so tests can read them, and echoed to stderr.
// It does not rotate, filter or write files.
#pragma once
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

namespace Log {
void Info(std::string message);
void Warning(std::string message);
void Error(std::string message);
// Everything logged since the last Clear, oldest first.
const std::vector<LogEntry>& Entries();
// True when some warning or error contains `fragment`.
bool Contains(const std::string& fragment);
void Clear();
// Whether messages are also printed to stderr (on by default; tests may turn it off).
void SetEcho(bool echo);
}  // namespace Log

}  // namespace engine
