// A small HTTP server for the report sender's tests: listens on 127.0.0.1 only, on a port
// the system picks, and answers each connection by the next entry of a script (200, 500,
// or dropping the connection unanswered). It keeps every request it read whole.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HTTP_REQUEST {
    std::string head; // request line and headers
    std::string body;
};

class TestHttpServer {
public:
    enum Reply { OK_200, ERROR_500, DROP };

    explicit TestHttpServer(std::deque<Reply> script = {}) : m_script(std::move(script))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_listen, 8) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            std::abort();
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~TestHttpServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return m_port; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::vector<HTTP_REQUEST> Requests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void Serve()
    {
        // At most a minute of polls; the tests end long before.
        for (int round = 0; round < 600 && !m_stop; ++round) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            Answer(fd);
            ::close(fd);
        }
    }

    void Answer(int fd)
    {
        HTTP_REQUEST request;
        std::string data;
        size_t headEnd = std::string::npos;
        size_t length = 0;
        char buffer[4096];
        for (int reads = 0; reads < 1000; ++reads) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0)
                break;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            data.append(buffer, size_t(n));
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                request.head = data.substr(0, headEnd);
                const size_t at = LowerCase(request.head).find("content-length:");
                if (at != std::string::npos)
                    length = std::strtoul(request.head.c_str() + at + 15, nullptr, 10);
            }
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length)
                break;
        }
        if (headEnd != std::string::npos)
            request.body = data.substr(headEnd + 4, length);
        Reply reply = OK_200;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(request);
            if (!m_script.empty()) {
                reply = m_script.front();
                m_script.pop_front();
            }
        }
        if (reply == DROP)
            return;
        const std::string answer = reply == OK_200
                                       ? "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK"
                                       : "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)!::write(fd, answer.data(), answer.size());
    }

    static std::string LowerCase(std::string text)
    {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        return text;
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::deque<Reply> m_script;
    std::vector<HTTP_REQUEST> m_requests;
    std::thread m_thread;
};

} // namespace testsupport
