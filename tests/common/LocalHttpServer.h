// SPDX-License-Identifier: MIT
#pragma once

// A small HTTP server for tests, on 127.0.0.1 only, at a port the system picks. It records
// every request and answers each with the next scripted reply (200 "OK" when none is left).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
  public:
    // One scripted answer; a default Reply is status 200 with body "OK" and no delay.
    struct Reply {
        Reply() = default;
        Reply(int status, std::string body, int delayMilliseconds = 0, std::string headers = {})
            : status(status),
              body(std::move(body)),
              delayMilliseconds(delayMilliseconds),
              headers(std::move(headers)) {}
        int status = 200;
        std::string body = "OK";
        int delayMilliseconds = 0;  // to make a client time out
        std::string headers;        // more header lines, each ending in "\r\n"
        // The length the answer's header gives, when not the body's: a server that closes
        // the connection before the whole body it announced.
        std::size_t announcedLength = 0;
    };
    // What the server parsed from one request; the target is the text between the first two spaces
    // of the request line.
    struct Request {
        std::string method;
        std::string target;
        std::string headers;  // as received, lower-cased names
        std::string body;
    };

    // Starting with port 0 lets the system pick a free port; start throws if the socket cannot
    // listen.
    LocalHttpServer() { start(0); }
    // Stopping joins the worker before the listening socket is closed.
    ~LocalHttpServer() { stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // The port is read back after binding, so the URL is valid once the constructor returns.
    std::string url(const std::string& path = "/telemetry/") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Replaces any replies still queued; requests already answered are not affected.
    void script(std::vector<Reply> replies) {
        std::lock_guard lock(mutex);
        this->replies.assign(replies.begin(), replies.end());
    }
    // Returns a copy taken under the lock, so the caller can read it while the worker keeps
    // appending.
    std::vector<Request> requests() {
        std::lock_guard lock(mutex);
        return received;
    }

    // Down: nothing listens at the port any more. Up again: the same port listens.
    void stop() {
        // Clearing running lets serve() leave its loop within one 20 ms poll, after it finishes
        // any connection it is answering.
        running = false;
        if (worker.joinable()) {
            worker.join();
        }
        // Resetting listener to -1 keeps a second stop, such as the destructor's after an explicit
        // stop, from closing it again.
        if (listener >= 0) {
            ::close(listener);
            listener = -1;
        }
    }
    // Reuses the previous port; the SO_REUSEADDR option set in start lets the same port be bound
    // again soon after it was closed.
    void restart() { start(port); }

  private:
    void start(int wanted) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(wanted));
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 8) != 0) {
            throw std::runtime_error("the test server cannot listen on 127.0.0.1");
        }
        // getsockname reports the port actually bound, which differs from wanted when wanted is 0.
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // running is set before the worker starts, so serve() does not exit at once.
        running = true;
        worker = std::thread([this] { serve(); });
    }

    // Connections are handled one at a time on the worker thread, so a delayed reply holds back
    // the next client.
    void serve() {
        while (running) {
            pollfd waiting{listener, POLLIN, 0};
            // The 20 ms timeout lets the loop recheck running even when no client connects.
            if (::poll(&waiting, 1, 20) <= 0) {
                continue;
            }
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection >= 0) {
                answer(connection);
                ::close(connection);
            }
        }
    }

    // Waits up to 2 s for data. A timeout, a closed peer or an error ends the read, and the caller
    // then drops the request without recording it.
    static bool readMore(int connection, std::string& data) {
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, 2000) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return false;
        }
        data.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    void answer(int connection) {
        std::string data;
        while (data.find("\r\n\r\n") == std::string::npos) {
            if (!readMore(connection, data)) {
                return;
            }
        }
        // Adding 4 skips the blank-line marker itself, so headerEnd is the index of the first body
        // byte.
        const std::size_t headerEnd = data.find("\r\n\r\n") + 4;
        Request request;
        // For "POST /telemetry/ HTTP/1.1", the method is POST and the target is /telemetry/.
        request.method = data.substr(0, data.find(' '));
        request.target = data.substr(data.find(' ') + 1,
                                     data.find(' ', data.find(' ') + 1) - data.find(' ') - 1);
        // The headers include the request line and are lower-cased whole, so the content-length
        // lookup matches any capitalisation.
        request.headers = data.substr(0, headerEnd);
        for (char& c : request.headers) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        std::size_t length = 0;
        const std::size_t at = request.headers.find("content-length:");
        if (at != std::string::npos) {
            // 15 is the length of "content-length:"; stoul skips the spaces before the number.
            length = std::stoul(request.headers.substr(at + 15));
        }
        // Without a Content-Length, the body is taken as empty.
        while (data.size() < headerEnd + length) {
            if (!readMore(connection, data)) {
                return;
            }
        }
        request.body = data.substr(headerEnd, length);
        Reply reply;
        {
            std::lock_guard lock(mutex);
            // The request is recorded before the delay, so it appears in requests() even if the
            // client gives up waiting.
            received.push_back(request);
            if (!replies.empty()) {
                reply = replies.front();
                replies.pop_front();
            }
        }
        // The delay runs outside the lock, so script() and requests() are not blocked while a
        // reply waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMilliseconds));
        // The header announces the larger of announcedLength and the body size. An announcedLength
        // above the body size makes the connection close before all announced bytes are sent.
        const std::string response =
            "HTTP/1.1 " + std::to_string(reply.status) +
            " Status\r\nContent-Type: text/plain\r\nContent-Length: " +
            std::to_string(std::max(reply.announcedLength, reply.body.size())) + "\r\n" +
            reply.headers + "Connection: close\r\n\r\n" + reply.body;
        ::send(connection, response.data(), response.size(), MSG_NOSIGNAL);
    }

    int listener = -1;
    int port = 0;
    // Atomic because stop() writes it on the test thread while serve() reads it on the worker.
    std::atomic<bool> running{false};
    std::thread worker;
    // Guards replies and received, which the test thread and the worker share.
    std::mutex mutex;
    std::deque<Reply> replies;
    std::vector<Request> received;
};
