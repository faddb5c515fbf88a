// Web requests against a real HTTP server on the loopback interface: answers, error
// statuses, refused connections, malformed addresses, forms, several transfers at once, and
// the outcome arriving only through the main-thread queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/thread/MainThreadQueue.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebSystem.h"
#include "platform/web/WebUrl.h"
#include "support/ContextFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/WorkerWait.h"

using namespace Engine;

namespace {

// Fixture with a loopback server and an engine context. Workers do the transfers, and a request
// changes state when the main-thread queue is drained, so the tests wait through Finish.
class WebRequestTest : public Testing::ContextFixture {
 protected:
  // Drains the queue between checks until each request is done; a plain wait would not see them
  // finish, as their outcomes sit in the queue. A false result means that StepUntil gave up first.
  // An empty list counts as finished.
  bool Finish(const std::vector<std::shared_ptr<WebRequest>>& requests) {
    return Testing::StepUntil([&] { engine.context.mainThread->Drain(); },
                              [&] {
                                for (const auto& r : requests)
                                  if (!r->isDone()) return false;
                                return true;
                              });
  }
  bool Finish(const std::shared_ptr<WebRequest>& r) { return Finish(std::vector{r}); }
  Testing::LoopbackHttpServer server;
};

TEST(WebUrlTest, TakesHttpAddressesApartAndRefusesTheRest) {
  struct Case {
    const char* url;
    bool ok;
    const char* host;
    int port;
    const char* target;
    const char* why;
  };
  // The scheme is matched without regard to case, the port defaults to 80, a fragment is dropped,
  // and a missing path becomes "/", also in front of a query. Ports 0 and 99999 are refused along
  // with non-digits. For refused addresses, why holds just the start of the message.
  const Case cases[] = {
      {"http://127.0.0.1:8080/data.json?v=2", true, "127.0.0.1", 8080, "/data.json?v=2", ""},
      {"http://example.com", true, "example.com", 80, "/", ""},
      {"HTTP://example.com/a#frag", true, "example.com", 80, "/a", ""},
      {"http://example.com?x=1", true, "example.com", 80, "/?x=1", ""},
      {"https://example.com/", false, "", 0, "", "Unsupported URL scheme 'https'"},
      {"ftp://example.com/", false, "", 0, "", "Unsupported URL scheme 'ftp'"},
      {"example.com/data.json", false, "", 0, "", "Malformed URL: no scheme"},
      {"", false, "", 0, "", "Malformed URL: no scheme"},
      {"http://", false, "", 0, "", "Malformed URL: no host"},
      {"http://:80/", false, "", 0, "", "Malformed URL: no host"},
      {"http://host:99999/", false, "", 0, "", "Malformed URL: bad port"},
      {"http://host:0/", false, "", 0, "", "Malformed URL: bad port"},
      {"http://host:8a/", false, "", 0, "", "Malformed URL: bad port"},
      {"http://ho st/", false, "", 0, "", "Malformed URL: a space"},
      {"http://user:pw@host/", false, "", 0, "", "Malformed URL: user information"},
      {"http://ho\"st/", false, "", 0, "", "Malformed URL: bad host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string why;
    auto parsed = WebUrl::Parse(c.url, &why);
    // Has to be an ASSERT: the checks below read through parsed, which is empty for a refused
    // address.
    ASSERT_EQ(parsed.has_value(), c.ok) << why;
    if (c.ok) {
      EXPECT_EQ(parsed->host, c.host);
      EXPECT_EQ(parsed->port, c.port);
      EXPECT_EQ(parsed->target, c.target);
    } else {
      // rfind with position 0 can match only at the start, so this is a prefix test that allows
      // further detail after it.
      EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    }
  }
}

TEST_F(WebRequestTest, AGetBringsTheBodyBackThroughTheMainThreadQueue) {
  auto r = WebRequest::Get(server.Url("/ok"));
  r->SendWebRequest();
  EXPECT_FALSE(r->isDone()) << "nothing changes under the caller before a drain";
  ASSERT_TRUE(Finish(r));
  EXPECT_EQ(r->result(), WebRequest::Result::Success);
  EXPECT_EQ(r->responseCode(), 200);
  EXPECT_EQ(r->text(), Testing::LoopbackHttpServer::kOkBody);
  EXPECT_EQ(r->error(), "");
}

TEST_F(WebRequestTest, ErrorsAreReportedByKindWithTheirText) {
  // A server that was open and is now stopped leaves a port on which nothing answers. The address
  // is read before Stop, while the port is still known to be the server's.
  Testing::LoopbackHttpServer closed;
  const std::string refusedUrl = closed.Url("/ok");
  closed.Stop();
  auto missing = WebRequest::Get(server.Url("/missing"));
  auto refused = WebRequest::Get(refusedUrl);
  auto malformed = WebRequest::Get("not an address");
  auto secure = WebRequest::Get("https://127.0.0.1/");
  // Iterates over pointers, so the shared pointers are not copied; all four requests are out
  // before the first wait.
  for (auto* r : {&missing, &refused, &malformed, &secure}) (*r)->SendWebRequest();
  ASSERT_TRUE(Finish({missing, refused, malformed, secure}));

  // An answer with an error status is a ProtocolError and keeps its code and body. Without any
  // HTTP answer the result is a ConnectionError, with code 0 for the refused connection.
  EXPECT_EQ(missing->result(), WebRequest::Result::ProtocolError);
  EXPECT_EQ(missing->responseCode(), 404);
  EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(missing->text(), "no such file") << "the body of an error answer is kept";

  EXPECT_EQ(refused->result(), WebRequest::Result::ConnectionError);
  EXPECT_EQ(refused->responseCode(), 0);
  EXPECT_EQ(refused->error(), "Cannot connect to destination host");

  // Addresses that the parser turns down end in the same way as a refused connection; the parser's
  // reason, with the address added, tells them apart.
  EXPECT_EQ(malformed->result(), WebRequest::Result::ConnectionError);
  EXPECT_EQ(malformed->error(), "Malformed URL: no scheme in 'not an address'");
  EXPECT_EQ(secure->result(), WebRequest::Result::ConnectionError);
  EXPECT_NE(secure->error().find("only http:// is served"), std::string::npos);
}

TEST_F(WebRequestTest, APostSendsItsFieldsAsAMultipartForm) {
  WebForm form;
  // Quotes, braces and a non-ASCII letter must arrive byte for byte, without escaping. The empty
  // field after it must still be sent as a part of its own.
  form.AddField("save.json", R"({"coins": 12, "name": "Zoë"})");
  form.AddField("note", "");
  auto r = WebRequest::Post(server.Url("/upload"), form);
  r->SendWebRequest();
  ASSERT_TRUE(Finish(r));
  EXPECT_EQ(r->result(), WebRequest::Result::Success);
  EXPECT_EQ(r->text(), "stored");
  // The boundary after this prefix is left unchecked, since the test cannot know it in advance.
  EXPECT_EQ(server.UploadContentType().rfind("multipart/form-data; boundary=", 0), 0u);
  const auto fields = server.UploadedFields();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields.find("save.json")->second, R"({"coins": 12, "name": "Zoë"})");
  EXPECT_EQ(fields.find("note")->second, "");
}

TEST_F(WebRequestTest, SeveralTransfersRunAtOnceAndEachGetsItsOwnAnswer) {
  auto slow = WebRequest::Get(server.Url("/slow"));
  slow->SendWebRequest();
  // Waits until the server holds the slow request, so that it is really in flight when the quick
  // ones start. Without this the test could pass with transfers run one after another.
  ASSERT_TRUE(server.WaitForSlowRequests(1));
  std::vector<std::shared_ptr<WebRequest>> quick;
  for (int i = 0; i < 6; ++i) {
    quick.push_back(WebRequest::Get(server.Url("/echo?n=" + std::to_string(i))));
    quick.back()->SendWebRequest();
  }
  ASSERT_TRUE(Finish(quick)) << "the quick ones finish while the slow one still waits";
  EXPECT_FALSE(slow->isDone());
  // Each address carries its own number and the server echoes it, so answers handed to the wrong
  // request would show up here.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(quick[static_cast<std::size_t>(i)]->text(), std::to_string(i));
  // The server keeps the slow answer back until the gate opens, which is why the check above that
  // slow is not done does not depend on timing.
  server.OpenGate();
  ASSERT_TRUE(Finish(slow));
  EXPECT_EQ(slow->text(), "at last");
}

TEST_F(WebRequestTest, ADisposedRequestIsStoppedAndItsOutcomeDropped) {
  auto r = WebRequest::Get(server.Url("/slow"));
  r->SendWebRequest();
  // The transfer must have reached the server before Dispose, or this would test a request that
  // had not started.
  ASSERT_TRUE(server.WaitForSlowRequests(1));
  r->Dispose();
  server.OpenGate();
  // Whatever the worker saw, nothing reaches the disposed request.
  auto after = WebRequest::Get(server.Url("/ok"));
  // A second request serves as the marker: waiting for it drains the queue repeatedly while the
  // first one's worker has time to end. The extra drain afterwards runs whatever is still queued.
  after->SendWebRequest();
  ASSERT_TRUE(Finish(after));
  engine.context.mainThread->Drain();
  EXPECT_FALSE(r->isDone());
  r->SendWebRequest();
  EXPECT_FALSE(r->isDone()) << "a disposed request is not sent again";
}

// There is no fixture and so no engine context to carry a transfer or a queue to drain.
// SendWebRequest therefore has to finish the request before it returns, and the address plays no
// part in the result.
TEST(WebRequestWithoutRunTest, EndsAtOnceAsAConnectionError) {
  auto r = WebRequest::Get("http://127.0.0.1:1/");
  r->SendWebRequest();
  ASSERT_TRUE(r->isDone());
  EXPECT_EQ(r->result(), WebRequest::Result::ConnectionError);
}

TEST(WebSystemTest, EndingTheRunStopsTransfersStillInFlight) {
  Testing::LoopbackHttpServer server;
  // Declared outside the block, as the server is, so that both outlive the context and the request
  // can still be read after it has ended.
  std::shared_ptr<WebRequest> r;
  {
    Testing::TestContext engine;
    r = WebRequest::Get(server.Url("/slow"));
    r->SendWebRequest();
    // Makes sure that a worker is waiting on the server when the context ends. The gate is not
    // opened in this test, so a shutdown that waited for the answer would hang.
    ASSERT_TRUE(server.WaitForSlowRequests(1));
  }  // the web system aborts and joins the worker here, while the server still holds the answer
  // With the context ended nothing drains the queue any more, so the request stays unfinished
  // instead of turning into an error.
  EXPECT_FALSE(r->isDone());
}

}  // namespace
