/*
 * Checks the exact text that ConsoleApplicationLogger writes, using memory streams in place of the
 * console. Info and debug messages go to the first stream and errors to the second; an exception
 * follows its message, with one "Caused by" line per cause.
 */
#include "doz/backends/headless/ConsoleApplicationLogger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"

namespace doz::backends::headless {
namespace {

// A memory stream the logger writes to; text() reads what it holds so far.
class MemoryFile {
public:
    MemoryFile() : file(open_memstream(&buffer, &size)) {}
    ~MemoryFile() {
        // Closing comes first because the stream still uses the buffer; freeing it is left to the
        // caller of open_memstream.
        std::fclose(file);
        std::free(buffer);
    }
    // A copy would close the same stream and free the same buffer twice.
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::FILE* get() { return file; }
    std::string text() {
        // The buffer and its size are up to date only after a flush.
        std::fflush(file);
        return std::string(buffer, size);
    }

private:
    // Declared before file, so that these initialisers run before open_memstream is given their
    // addresses.
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* file;
};

TEST(ConsoleApplicationLoggerTest, WritesOneLinePerMessageWithItsKindAndTag) {
    MemoryFile out;
    MemoryFile err;
    ConsoleApplicationLogger logger(out.get(), err.get());

    logger.log("Net", "connected");
    logger.debug("Net", "sent 3 bytes");
    logger.error("Net", "lost");

    EXPECT_EQ(out.text(), "[info] Net: connected\n[debug] Net: sent 3 bytes\n");
    EXPECT_EQ(err.text(), "[error] Net: lost\n");
}

TEST(ConsoleApplicationLoggerTest, PrintsTheExceptionAndItsCausesAfterTheMessage) {
    MemoryFile out;
    MemoryFile err;
    ConsoleApplicationLogger logger(out.get(), err.get());
    const auto root = std::make_exception_ptr(std::runtime_error("disk full"));
    // Causes are chained by passing the inner exception to the outer one, and are printed from the
    // outside in.
    const auto io = std::make_exception_ptr(io::IOException("write failed", root));
    const auto failure = std::make_exception_ptr(utils::RarIvedeziZeredoruv("save failed", io));

    logger.error("Save", "cannot save", failure);
    logger.log("Save", "retrying", std::make_exception_ptr(std::logic_error("x")));
    logger.debug("Save", "no exception", nullptr);

    EXPECT_EQ(err.text(),
              "[error] Save: cannot save\n"
              "doz::utils::RarIvedeziZeredoruv: save failed\n"
              "Caused by: doz::io::IOException: write failed\n"
              "Caused by: std::runtime_error: disk full\n");
    EXPECT_EQ(out.text(), "[info] Save: retrying\nstd::logic_error: x\n[debug] Save: no exception\n");
}

TEST(ConsoleApplicationLoggerTest, DescribesNestedAndUnknownFailures) {
    std::exception_ptr nested;
    try {
        try {
            throw std::out_of_range("inner");
        } catch (...) {
            // The type thrown here is unspecified by the standard, so the check below starts at
            // the colon after its name.
            std::throw_with_nested(std::runtime_error("outer"));
        }
    } catch (...) {
        nested = std::current_exception();
    }
    const std::string text = ConsoleApplicationLogger::describe(nested);
    EXPECT_NE(text.find(": outer\nCaused by: std::out_of_range: inner"), std::string::npos) << text;
    // An int is no std::exception, so there is neither a type name nor a message to print.
    EXPECT_EQ(ConsoleApplicationLogger::describe(std::make_exception_ptr(42)), "unknown exception");
    EXPECT_EQ(ConsoleApplicationLogger::describe(nullptr), "");
}

}  // namespace
}  // namespace doz::backends::headless
