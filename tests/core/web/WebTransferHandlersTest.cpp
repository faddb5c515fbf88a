// The toolkit's JSON download and upload against a real HTTP server on the loopback
// interface, in a running engine driven with the fixed step: callbacks on the main thread
// after the 100 ms polls, error texts, log lines, several transfers at once, a slow answer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/web/DownloadHandler.h"
#include "core/web/UploadHandler.h"
#include "platform/time/Time.h"
#include "support/LoopbackHttpServer.h"
#include "support/RuntimeFixture.h"
#include "support/WorkerWait.h"

using namespace Engine;
using com::brenhal::core::DownloadHandler;
using com::brenhal::core::UploadHandler;

namespace {

// Collects what one transfer reported. The callbacks hold it by reference, so it must stay in
// place until the transfer has reported, and calls shows whether more than one report came.
struct Outcome {
  std::optional<std::string> completed;
  std::optional<std::string> failed;
  int calls = 0;
  std::thread::id thread;
  double at = -1;  // unscaled time of the callback
  // The comma runs Note first, so the count, thread and time are taken before the text is stored.
  void Complete(const std::string& t) { Note(), completed = t; }
  void Fail(const std::string& e) { Note(), failed = e; }
  void Note() {
    ++calls;
    thread = std::this_thread::get_id();
    at = Time::unscaledTimeAsDouble();
  }
  bool Done() const { return calls > 0; }
};

class WebTransferHandlersTest : public Testing::RuntimeFixture {
 protected:
  void SetUp() override { StartRuntime(COMBOFORGE_ASSETS_DIR); }
  void Download(const std::string& url, Outcome& o) {
    DownloadHandler::DownloadJsonFile(
        url, [&o](const std::string& t) { o.Complete(t); }, [&o](const std::string& e) { o.Fail(e); });
  }
  // Steps the engine until every outcome has had one of its callbacks, success or failure alike.
  // The result is false if the waiting ended without that, so callers assert on it before they
  // read the outcomes.
  bool Frames(const std::vector<const Outcome*>& outcomes) {
    return Testing::StepUntil([&] { Step(); },
                              [&] {
                                for (const Outcome* o : outcomes)
                                  if (!o->Done()) return false;
                                return true;
                              });
  }
  // GoogleTest builds a new fixture for each test, so every test has its own server and counts
  // uploads from zero.
  Testing::LoopbackHttpServer server;
};

TEST_F(WebTransferHandlersTest, ADownloadHandsOverTheBodyUnchangedOnTheMainThread) {
  Outcome o;
  // Taken before the request starts, as the base for the shortest possible wait: one 100 ms poll,
  // less a little for rounding.
  const double sent = Time::unscaledTimeAsDouble();
  Download(server.Url("/ok"), o);
  EXPECT_FALSE(o.Done()) << "the call returns at once";
  ASSERT_TRUE(Frames({&o}));
  EXPECT_EQ(o.completed, std::string(Testing::LoopbackHttpServer::kOkBody));
  EXPECT_FALSE(o.failed);
  EXPECT_EQ(o.calls, 1);
  EXPECT_EQ(o.thread, std::this_thread::get_id());
  // Seen at one of the polls, each 100 ms (of the run's real time) after the last.
  EXPECT_GE(o.at - sent, 0.1 - 1e-6);
  // Two seconds of frames, or about 20 further polls, in which a routine that kept running would
  // report again.
  Step(120);
  EXPECT_EQ(o.calls, 1) << "the routine ends with its report";
}

TEST_F(WebTransferHandlersTest, FailuresRunOnlyTheFailureCallbackWithThePlatformsText) {
  Testing::LoopbackHttpServer closed;
  const std::string refusedUrl = closed.Url("/ok");
  // Starting and then stopping a server yields an address that was real but has no listener now,
  // so the connection is refused.
  closed.Stop();
  Outcome missing, refused, malformed;
  Download(server.Url("/missing"), missing);
  Download(refusedUrl, refused);
  // Without a scheme the address is rejected as malformed, with no server involved.
  Download("localhost/data.json", malformed);
  ASSERT_TRUE(Frames({&missing, &refused, &malformed}));
  EXPECT_EQ(missing.failed, std::string("HTTP/1.1 404 Not Found"));
  EXPECT_FALSE(missing.completed);
  EXPECT_EQ(refused.failed, std::string("Cannot connect to destination host"));
  EXPECT_FALSE(refused.completed);
  EXPECT_EQ(malformed.failed, std::string("Malformed URL: no scheme in 'localhost/data.json'"));
  // One call each, together with the failure text checked above, also rules out a completion for
  // the malformed address.
  for (const Outcome* o : {&missing, &refused, &malformed}) EXPECT_EQ(o->calls, 1);
}

TEST_F(WebTransferHandlersTest, MissingCallbacksAreSkipped) {
  DownloadHandler::DownloadJsonFile(server.Url("/ok"));
  DownloadHandler::DownloadJsonFile(server.Url("/missing"));
  UploadHandler::UploadJsonFile("{}", server.Url("/upload"), "a.json");
  Outcome last;
  Download(server.Url("/ok"), last);
  ASSERT_TRUE(Frames({&last}));
  // The last download may finish before the upload has arrived, so the server's own count is
  // awaited too. The 30 frames after it, half a second or about five polls, let the routines
  // without callbacks notice their results.
  ASSERT_TRUE(Testing::StepUntil([&] { Step(); }, [&] { return server.Uploads() == 1; }));
  Step(30);
}

TEST_F(WebTransferHandlersTest, SeveralDownloadsReportEachToItsOwnCallbacksWhileASlowOneWaits) {
  Outcome slow;
  Download(server.Url("/slow"), slow);
  // Makes sure the slow request has really reached the server before the quick ones start;
  // otherwise they might simply run ahead of it.
  ASSERT_TRUE(server.WaitForSlowRequests(1));
  // Sized once and never grown: the callbacks keep references to the elements, and a reallocation
  // would leave them dangling.
  std::vector<Outcome> quick(5);
  for (std::size_t i = 0; i < quick.size(); ++i) Download(server.Url("/echo?n=" + std::to_string(i)), quick[i]);
  std::vector<const Outcome*> all;
  for (const Outcome& o : quick) all.push_back(&o);
  ASSERT_TRUE(Frames(all));
  for (std::size_t i = 0; i < quick.size(); ++i) EXPECT_EQ(quick[i].completed, std::to_string(i));
  Step(60);
  EXPECT_FALSE(slow.Done()) << "a second of polls and the slow answer has not come";
  // Lets the server answer the held request, so the slow transfer can end within the test.
  server.OpenGate();
  ASSERT_TRUE(Frames({&slow}));
  EXPECT_EQ(slow.completed, std::string("at last"));
}

TEST_F(WebTransferHandlersTest, AnUploadSendsTheTextAsTheNamedFormFieldAndLogsTheAddress) {
  // The non-ASCII letter and the quotes check that the text arrives byte for byte, without
  // escaping or re-encoding.
  const std::string data = R"({"coins": 40, "items": [1, 2, 3], "name": "Zoë"})";
  bool completed = false;
  std::optional<std::string> failed;
  UploadHandler::UploadJsonFile(
      data, server.Url("/upload"), "progress.json", [&] { completed = true; },
      [&](const std::string& e) { failed = e; });
  // No frame has been stepped yet, so the address is logged during the call itself.
  EXPECT_TRUE(capture->Contains(LogLevel::Info, "URL" + server.Url("/upload")));
  ASSERT_TRUE(Testing::StepUntil([&] { Step(); }, [&] { return completed || failed; }));
  EXPECT_TRUE(completed);
  EXPECT_FALSE(failed);
  const auto fields = server.UploadedFields();
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields.begin()->first, "progress.json");
  EXPECT_EQ(fields.begin()->second, data);
  // Tests the prefix only, because a multipart content type goes on with a boundary.
  EXPECT_EQ(server.UploadContentType().rfind("multipart/form-data", 0), 0u);
  EXPECT_FALSE(capture->Contains("UploadFailed"));
}

TEST_F(WebTransferHandlersTest, AFailedUploadLogsTheErrorEvenWithoutAFailureCallback) {
  UploadHandler::UploadJsonFile("{}", server.Url("/missing"), "a.json");
  ASSERT_TRUE(Testing::StepUntil([&] { Step(); }, [&] { return capture->Contains("UploadFailed"); }));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "UploadFailed : HTTP/1.1 404 Not Found"));

  std::optional<std::string> failed;
  bool completed = false;
  // The missing colon leaves this address without a scheme. The error of the first upload is still
  // in the capture, so the last check looks for this failure's own text and shows that the
  // callback and the log agree.
  UploadHandler::UploadJsonFile(
      "{}", "http//127.0.0.1/upload", "a.json", [&] { completed = true; }, [&](const std::string& e) { failed = e; });
  ASSERT_TRUE(Testing::StepUntil([&] { Step(); }, [&] { return failed.has_value(); }));
  EXPECT_FALSE(completed);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "UploadFailed : " + *failed));
}

// Uses no fixture, so no runtime exists. The calls must return without running either callback,
// and the reason appears only in the log.
TEST(WebTransferHandlersWithoutRunTest, SayWhyNothingIsSent) {
  LogCapture capture;
  bool called = false;
  DownloadHandler::DownloadJsonFile("http://127.0.0.1/", [&](const std::string&) { called = true; },
                                    [&](const std::string&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot start: there is no running world"));
}

}  // namespace
