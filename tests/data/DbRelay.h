// A relay between the program and the database server on a loopback port of its own,
// which a test cuts to make the server go away for the program alone, as a stopped
// server does: every relayed connection is closed and new ones are refused, until the
// test restores it. The shared server itself is never touched.
//
// A cut can also wait for a statement: the relay reads the packets the client sends
// (3 bytes of length, 1 of sequence; a command starts a new sequence at 0) and cuts when
// a command holding a given text arrives, before the server gets it, so that a test can
// lose the connection between two statements of one save.
#pragma once
#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace dbtest {

class TDbRelay {
 public:
  explicit TDbRelay(int serverPort) : serverPort_(serverPort) {
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    Listen(0);
  }
  ~TDbRelay() {
    StopListening();
    CloseAll();
    WSACleanup();
  }
  TDbRelay(const TDbRelay&) = delete;
  TDbRelay& operator=(const TDbRelay&) = delete;

  int Port() const { return port_; }

  // Closes every relayed connection and refuses new ones.
  void Cut() {
    StopListening();
    CloseAll();
  }
  // Takes connections again, on the same port.
  void Restore() {
    CloseAll();
    if (listener_ == INVALID_SOCKET) Listen(port_);
  }
  // Cuts when the `occurrence`th command from now whose text holds `text` arrives.
  void CutAtCommand(std::string text, int occurrence = 1) {
    std::lock_guard<std::mutex> lock(mutex_);
    needle_ = std::move(text);
    left_ = occurrence;
  }
  // Whether a cut waiting for a command has happened.
  bool CutHappened() {
    std::lock_guard<std::mutex> lock(mutex_);
    return cutDone_;
  }

 private:
  struct Link {
    SOCKET client = INVALID_SOCKET;
    SOCKET server = INVALID_SOCKET;
    std::thread up, down;
  };

  void Listen(int port) {
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    BOOL yes = TRUE;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<u_short>(port));
    if (bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener_, 16) != 0)
      throw std::runtime_error("relay: cannot listen on port " + std::to_string(port));
    int len = sizeof a;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    stopping_ = false;
    acceptor_ = std::thread([this] { Accept(); });
  }

  // The acceptor is woken from its accept by a connection of our own, then the port closes.
  void StopListening() {
    std::lock_guard<std::mutex> lock(listenMutex_);
    if (listener_ == INVALID_SOCKET) return;
    stopping_ = true;
    SOCKET s = Connect(port_);
    acceptor_.join();
    if (s != INVALID_SOCKET) closesocket(s);
    closesocket(listener_);
    listener_ = INVALID_SOCKET;
  }

  static SOCKET Connect(int port) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<u_short>(port));
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      closesocket(s);
      return INVALID_SOCKET;
    }
    return s;
  }

  void Accept() {
    for (;;) {
      SOCKET c = accept(listener_, nullptr, nullptr);
      if (stopping_ || c == INVALID_SOCKET) {
        if (c != INVALID_SOCKET) closesocket(c);
        return;
      }
      SOCKET s = Connect(serverPort_);
      if (s == INVALID_SOCKET) {
        closesocket(c);
        continue;
      }
      std::lock_guard<std::mutex> lock(mutex_);
      auto link = std::make_unique<Link>();
      link->client = c;
      link->server = s;
      Link* l = link.get();
      l->up = std::thread([this, l] { Up(*l); });
      l->down = std::thread([this, l] { Down(*l); });
      links_.push_back(std::move(link));
    }
  }

  static bool ReadAll(SOCKET s, char* p, int n) {
    while (n > 0) {
      int got = recv(s, p, n, 0);
      if (got <= 0) return false;
      p += got;
      n -= got;
    }
    return true;
  }
  static bool SendAll(SOCKET s, const char* p, int n) {
    while (n > 0) {
      int sent = send(s, p, n, 0);
      if (sent <= 0) return false;
      p += sent;
      n -= sent;
    }
    return true;
  }
  static void End(Link& l) {
    shutdown(l.client, SD_BOTH);
    shutdown(l.server, SD_BOTH);
  }

  // Client to server, one packet at a time.
  void Up(Link& l) {
    std::vector<char> packet;
    for (;;) {
      unsigned char head[4];
      if (!ReadAll(l.client, reinterpret_cast<char*>(head), 4)) break;
      const int len = head[0] | head[1] << 8 | head[2] << 16;
      packet.assign(reinterpret_cast<char*>(head), reinterpret_cast<char*>(head) + 4);
      packet.resize(4 + static_cast<size_t>(len));
      if (!ReadAll(l.client, packet.data() + 4, len)) break;
      if (head[3] == 0 && len > 1 && CutsAt(std::string(packet.data() + 5, static_cast<size_t>(len - 1)))) {
        // The port closes on a thread of its own: the acceptor is joined there.
        std::thread([this] { StopListening(); }).join();
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& other : links_) End(*other);
        cutDone_ = true;
        break;
      }
      if (!SendAll(l.server, packet.data(), static_cast<int>(packet.size()))) break;
    }
    End(l);
  }

  void Down(Link& l) {
    char buf[16384];
    for (;;) {
      int got = recv(l.server, buf, sizeof buf, 0);
      if (got <= 0 || !SendAll(l.client, buf, got)) break;
    }
    End(l);
  }

  bool CutsAt(const std::string& command) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (left_ <= 0 || command.find(needle_) == std::string::npos) return false;
    return --left_ == 0;
  }

  void CloseAll() {
    std::vector<std::unique_ptr<Link>> links;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      links.swap(links_);
      cutDone_ = false;
      left_ = 0;
    }
    // Under Wine a shutdown does not wake a receive waiting on the same socket; closing
    // it does.
    for (auto& l : links) {
      End(*l);
      closesocket(l->client);
      closesocket(l->server);
    }
    for (auto& l : links) {
      l->up.join();
      l->down.join();
    }
  }

  const int serverPort_;
  int port_ = 0;
  SOCKET listener_ = INVALID_SOCKET;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  std::mutex listenMutex_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Link>> links_;
  std::string needle_;
  int left_ = 0;
  bool cutDone_ = false;
};

}  // namespace dbtest
