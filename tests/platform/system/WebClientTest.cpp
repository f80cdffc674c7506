/*
 * Runs WebClient against a local server and checks replies, limits, cancelling and shutdown. A
 * reply reaches its callback only while the main thread drains its queue, so the tests play the
 * part of the frame loop: PumpUntil drains until a condition holds, and Fetch wraps one request in
 * it. The client is shared between tests, so TearDown shuts it down after each one.
 */
#include "platform/system/WebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "platform/core/MainThread.h"

using namespace std::chrono_literals;

class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override { MainThread::Clear(); }
    void TearDown() override { WebClient::Shutdown(); }

    // Runs frames (drains) until `done` holds or a generous deadline passes.
    template <typename Pred>
    void PumpUntil(Pred done, std::chrono::milliseconds limit = 10s) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            MainThread::Drain();
            std::this_thread::sleep_for(2ms);
        }
    }
    std::optional<WebResponse> Fetch(WebRequest request) {
        std::optional<WebResponse> got;
        WebClient::Get(std::move(request), [&](const WebResponse& r) { got = r; });
        EXPECT_FALSE(got) << "never answered inside the call";
        PumpUntil([&] { return got.has_value(); });
        return got;
    }

    // A new server for each test, so Requests starts at zero. As a member it outlives TearDown,
    // which stops the client first.
    LocalHttpServer server;
};

TEST_F(WebClientTest, RepliesFailuresAndLimits) {
    // The size limit is inclusive: 1000 bytes pass and 1001 fail. A reply that is too large keeps
    // its status 200 but loses its body, a timeout has status 0 because no reply came, and the
    // redirect to a file stops at the 302 itself.
    struct Case {
        std::string path;
        size_t maxBytes;
        double timeout;
        int status;
        std::string error;  // a part of it; empty means success
        std::string body;
    } cases[] = {
        {"/hello", 1000, 10, 200, "", "hello world"},
        {"/redirect", 1000, 10, 200, "", "hello world"},
        {"/missing", 1000, 10, 404, "HTTP status 404", "not here"},
        {"/big?n=1000", 1000, 10, 200, "", std::string(1000, 'x')},
        {"/big?n=1001", 1000, 10, 200, "reply larger than 1000 bytes", ""},
        {"/stream?n=50000", 1000, 10, 200, "reply larger than 1000 bytes", ""},
        {"/slow?ms=4000", 1000, 0.3, 0, "timed out", ""},
        {"/redirect-file", 100000, 10, 302, "file", ""},
    };
    for (auto& c : cases) {
        auto r = Fetch({server.Url(c.path), c.timeout, 5, c.maxBytes});
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(r->status, c.status) << c.path;
        EXPECT_EQ(r->Ok(), c.error.empty()) << c.path << ": " << r->error;
        // An empty expected error is found in any string, so for the good cases the Ok check above
        // does the work.
        EXPECT_NE(r->error.find(c.error), std::string::npos) << c.path << ": " << r->error;
        if (c.path != "/redirect-file") {
            EXPECT_EQ(r->body, c.body) << c.path;
        }
    }
}

TEST_F(WebClientTest, BytesArriveUnchanged) {
    auto r = Fetch({server.Url("/binary")});
    ASSERT_TRUE(r && r->Ok());
    ASSERT_EQ(r->Bytes().size(), 256u);
    // The values include 0, which would end a C string, and those above 127, which would turn
    // negative as signed chars.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(r->Bytes()[i], i);
}

TEST_F(WebClientTest, UnreachablePortAndOtherSchemesFail) {
    // Nothing listens on this port, so no HTTP reply ever comes and the status stays 0.
    auto r = Fetch({"http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/hello"});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 0);
    EXPECT_FALSE(r->Ok());

    LogCapture log;
    // The last one has no scheme at all and must not be taken for http.
    for (std::string url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://x", "127.0.0.1/hello"}) {
        auto refused = Fetch({url});
        ASSERT_TRUE(refused) << url;
        EXPECT_NE(refused->error.find("unsupported URL"), std::string::npos) << url;
        EXPECT_TRUE(log.Contains("refused '" + url + "'"));
    }
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(WebClientTest, SlowServerDoesNotHoldUpOthers) {
    bool slowDone = false, fastDone = false;
    WebClient::Get(server.Url("/slow?ms=3000"), [&](const WebResponse&) { slowDone = true; });
    WebClient::Get(server.Url("/hello"), [&](const WebResponse&) { fastDone = true; });
    // If requests ran one after another, the fast reply would still come within the ten seconds
    // allowed, but only after the slow one; it is slowDone being false that shows they overlap.
    PumpUntil([&] { return fastDone; });
    EXPECT_TRUE(fastDone);
    EXPECT_FALSE(slowDone);
}

TEST_F(WebClientTest, CancelledCallbacksNeverRun) {
    // The callback holds a copy of this pointer, so the use count tells whether the callback still
    // exists.
    auto owner = std::make_shared<int>(0);
    bool called = false;
    // In flight.
    auto slow = WebClient::Get(server.Url("/slow?ms=200"), [&, owner](const WebResponse&) { called = true; });
    // Waits until the server has counted the request, so that the cancel really meets one in
    // flight.
    PumpUntil([&] { return server.Requests() == 1; });
    slow.Cancel();
    EXPECT_TRUE(slow.IsDone());
    EXPECT_EQ(owner.use_count(), 1) << "the callback's captures are released at cancel";
    // Already answered and queued for the main thread, not yet delivered.
    auto fast = WebClient::Get(server.Url("/hello"), [&](const WebResponse&) { called = true; });
    // Sleeps without draining: the reply has time to arrive, but its callback cannot run yet.
    std::this_thread::sleep_for(500ms);
    fast.Cancel();
    // The condition never holds, so this drains for the full 400 ms, giving both cancelled
    // callbacks their chance to run.
    PumpUntil([] { return false; }, 400ms);
    EXPECT_FALSE(called);
    // Cancelling after delivery changes nothing.
    auto late = WebClient::Get(server.Url("/hello"), [&](const WebResponse&) { called = true; });
    PumpUntil([&] { return called; });
    late.Cancel();
    EXPECT_TRUE(called);
    EXPECT_TRUE(late.IsDone());
}

TEST_F(WebClientTest, ShutdownDropsWorkInFlightAndRestarts) {
    bool called = false;
    auto slow = WebClient::Get(server.Url("/slow?ms=2000"), [&](const WebResponse&) { called = true; });
    PumpUntil([&] { return server.Requests() == 1; });
    WebClient::Shutdown();
    PumpUntil([] { return false; }, 200ms);
    EXPECT_TRUE(slow.IsDone());
    EXPECT_FALSE(called);
    // No call is needed to start the client again; the next request after a shutdown simply works.
    auto r = Fetch({server.Url("/hello")});
    EXPECT_TRUE(r && r->Ok());
}
