/*
 * Feeds hand-built raw answers to DeserializeBody and looks at the files and names that come out,
 * then asks the default exception factory which statuses count as failures. No server takes part:
 * Answer builds each RawResponse, and its folder decides where a stream answer is written. The
 * first test writes real files, so it works in a folder of its own and removes it when done.
 */
#include "game/backend/client/ApiResponse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Backend::Client;

namespace {

// An empty disposition leaves the header out altogether, which stands for an answer that names no
// file. The expected paths are the folder with the name put straight after it, so the folder
// passed in ends with a slash.
RawResponse Answer(std::string disposition, std::string body, const std::string& folder) {
    RawResponse raw;
    raw.StatusCode = 200;
    raw.RawContent = std::move(body);
    raw.tempFolderPath = folder;
    if (!disposition.empty()) raw.Headers.Add("Content-Disposition", std::move(disposition));
    return raw;
}

}  // namespace

TEST(ApiResponse, StreamAnswersWriteOnlySafeBaseNames) {
    namespace fs = std::filesystem;
    // The process id in the name keeps two test runs on one machine from sharing a folder.
    fs::path folder = fs::temp_directory_path() / ("backend-stream-" + std::to_string(::getpid()));
    fs::create_directories(folder / "inner");
    std::string base = folder.string() + "/inner/";
    struct Case {
        const char* disposition;
        const char* written;  // null: kept in memory only
    };
    // Quotes of either kind are stripped and both slash kinds divide the path, so
    // 'C:\temp\win.txt' comes down to win.txt. If the last piece is ".", ".." or nothing at all,
    // as in dir/, no file is written.
    for (Case c : {Case{R"(attachment; filename="report.csv")", "report.csv"}, Case{"attachment; filename=../../escape.txt", "escape.txt"},
                   Case{R"(attachment; filename='C:\temp\win.txt')", "win.txt"}, Case{"attachment; filename=..", nullptr},
                   Case{"attachment; filename=.", nullptr}, Case{"attachment; filename=dir/", nullptr}, Case{"", nullptr}}) {
        StreamResult result = DeserializeBody<StreamResult>(Answer(c.disposition, "bytes", base));
        // The bytes are in memory whether or not a file was written as well.
        EXPECT_EQ(result.bytes, "bytes") << c.disposition;
        if (c.written) {
            ASSERT_TRUE(result.filePath) << c.disposition;
            EXPECT_EQ(*result.filePath, base + c.written);
            std::ifstream in(*result.filePath);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(text, "bytes");
        } else {
            EXPECT_FALSE(result.filePath) << c.disposition;
        }
    }
    EXPECT_FALSE(fs::exists(folder / "escape.txt")) << "nothing is written outside the temporary folder";
    // The two result kinds treat a missing name differently: a stream answer has no path then,
    // while a FileParameter gets a fixed placeholder name.
    EXPECT_EQ(DeserializeBody<FileParameter>(Answer("attachment; filename=a/b/c.bin", "x", base)).Name, "c.bin");
    EXPECT_EQ(DeserializeBody<FileParameter>(Answer("", "x", base)).Name, "no_name_provided");
    fs::remove_all(folder);
}

TEST(ApiResponse, DefaultFactoryRaisesFor400AndAbove) {
    ExceptionFactory factory = ExceptionFactory::Default();
    // 399 is the last status that gives a null exception_ptr, so redirects pass as ordinary
    // answers.
    for (int status : {200, 204, 302, 399}) {
        IApiResponse response;
        response.StatusCode = status;
        EXPECT_FALSE(factory("Get", response)) << status;
    }
    IApiResponse failed;
    failed.StatusCode = 503;
    failed.RawContent = "busy";
    failed.Headers.Add("Retry-After", std::string("5"));
    try {
        // The factory returns its exception instead of throwing it, so the caller has to rethrow.
        // That needs a non-null pointer, which a status of 503 gives.
        std::rethrow_exception(factory("SubmitScore", failed));
    } catch (const ApiException& error) {
        EXPECT_EQ(error.ErrorCode, 503);
        EXPECT_STREQ(error.what(), "Error calling SubmitScore: busy");
        EXPECT_EQ(*error.ErrorContent, "busy");
        EXPECT_EQ((*error.Headers)["Retry-After"].front(), "5");
    }
}
