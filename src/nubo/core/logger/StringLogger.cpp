/*
 * Keeps log lines in a deque under one mutex and numbers them through firstLine_, which moves on
 * by one for each line that leaves the list. Each operation takes the non-recursive lock_ itself,
 * so none may call another while holding it; getData() only forwards to capture().
 */
#include "nubo/core/logger/StringLogger.h"

namespace nubo::core::logger {

StringLogger::StringLogger() : StringLogger(LogLevel::Info) {}

StringLogger::StringLogger(LogLevel level) : level_(level), entries_(std::deque<std::string>()) {}

bool StringLogger::isOpen() {
    std::lock_guard guard(lock_);
    return entries_.has_value();
}

bool StringLogger::open() {
    std::lock_guard guard(lock_);
    if (!entries_) entries_.emplace();
    return true;
}

void StringLogger::close() {
    std::lock_guard guard(lock_);
    if (entries_) firstLine_ += entries_->size();
    entries_.reset();
}

LogLevel StringLogger::getLogLevel() {
    std::lock_guard guard(lock_);
    return level_;
}

void StringLogger::setLogLevel(LogLevel level) {
    std::lock_guard guard(lock_);
    level_ = level;
}

void StringLogger::log(LogLevel level, const std::string& tag, const std::string& message) {
    // Built before locking, so other threads do not wait for the copying.
    std::string line;
    line.reserve(tag.size() + message.size() + 3);
    line.append(tag).append(": ").append(message).append("\n");
    std::lock_guard guard(lock_);
    if (!entries_ || !admits(level_, level)) return;
    entries_->push_back(std::move(line));
    while (entries_->size() > static_cast<size_t>(MAX_ENTRIES)) {
        entries_->pop_front();
        ++firstLine_;
    }
}

std::string StringLogger::getData() { return capture().data; }

void StringLogger::reset() {
    std::lock_guard guard(lock_);
    if (!entries_) return;
    firstLine_ += entries_->size();
    entries_->clear();
}

StringLogger::Capture StringLogger::capture() {
    std::lock_guard guard(lock_);
    Capture capture;
    if (!entries_ || entries_->empty()) return capture;
    size_t size = 0;
    for (const std::string& line : *entries_) size += line.size();
    capture.data.reserve(size);
    for (const std::string& line : *entries_) capture.data += line;
    // The list is not empty here, so the subtraction cannot wrap: firstLine_ 5 with 3 lines gives
    // 7.
    capture.lastLine = firstLine_ + entries_->size() - 1;
    return capture;
}

void StringLogger::removeThrough(uint64_t lastLine) {
    std::lock_guard guard(lock_);
    if (!entries_) return;
    // An empty Capture's 0 removes nothing, since numbers start at 1.
    while (!entries_->empty() && firstLine_ <= lastLine) {
        entries_->pop_front();
        ++firstLine_;
    }
}

}  // namespace nubo::core::logger
