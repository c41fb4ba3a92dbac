// One IPv4 socket with its own receiving thread: the transport of the lesson network.
//
// Stream sockets carry texts, not bytes: every Write sends one frame (a 4-byte big-endian length, then the
// text) and the receiving thread hands each whole text to OnDataReceived once, in order, however TCP cuts
// or joins it. A frame over kMaxFrameSize ends the connection, and so does a peer that takes longer over
// one frame than its FrameDeadlines allow, since an unfinished frame holds memory. Datagram sockets keep
// their datagrams.
//
// The socket stays a valid descriptor until Close has ended the receiving thread, so no thread ever works
// on a descriptor that was closed (and maybe reused) under it: closing is a request the thread sees within
// one poll of at most 100 ms.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "frame_reader.h"

namespace framework {

// Event codes of a connection.
enum NetEvent : int {
    kNetConnected = 0,   // a connection was established
    kNetFailed = 1,      // waiting for connections failed
    kNetAbandoned = 2,   // the peer closed or lost the connection
    kNetZeroLength = 3,  // an empty datagram arrived (smart addressing)
};

// Options of OpenSocket.
inline constexpr int kReuseAddressOption = 4;
inline constexpr int kBroadcastOption = 0x20;

// The size of a datagram peer's address at the start of a smart-addressing buffer.
inline constexpr int kAddressSize = sizeof(sockaddr_in);
static_assert(kAddressSize == 16);
// Bytes taken from the socket per read.
inline constexpr int kReceiveBufferSize = 102400;

// How long a peer of a stream socket may take over one frame once its first byte came: in all, and
// between two of its bytes. A peer is free to send nothing between frames.
struct FrameDeadlines {
    std::chrono::milliseconds whole{60000};  // a 16 MiB frame at 2.5 Mbit/s, a crowded classroom network
    std::chrono::milliseconds stall{10000};
};

class CSocketChannel {
  public:
    CSocketChannel() = default;
    CSocketChannel(const CSocketChannel&) = delete;
    CSocketChannel& operator=(const CSocketChannel&) = delete;
    // Closes. Must not run on the channel's own receiving thread.
    virtual ~CSocketChannel();

    bool IsOpen() const { return open_; }
    bool IsServer() const { return server_; }
    bool IsSmartAddressing() const { return smart_addressing_; }
    bool IsBroadcast() const { return broadcast_; }
    // Change the flag while no receiving thread is held; otherwise nothing happens.
    void SetServerState(bool server);
    void SetSmartAddressing(bool smart);

    // Opens a local socket on all addresses of this computer at the port of the service ("27005", a
    // service name, or "0" for any free port); a stream socket then listens. False when already open or
    // any step fails. Only AF_INET is served.
    bool OpenSocket(std::string_view service, int family, int type, int options);
    // Connects to the host (a dotted address or a name) at the service's port, within connect_wait.
    bool ConnectTo(std::string_view host, std::string_view service, int family, int type);
    // Starts the receiving thread; false when one is held already or the channel is closed.
    bool StartReceiving();

    // Raw bytes from the socket, for the receiving thread: the count, 0 when nothing came within the
    // limit (milliseconds; -1 for none), -1 on a close by the peer or an error. In the datagram modes one
    // datagram, after the peer's 16-byte address with smart addressing.
    int Read(char* buffer, int size, int time_limit_ms);
    // Sends one text: the text's size once the whole frame is out, 0 when the channel is closed or
    // nothing could be sent within the limit, -1 on an error. Any thread; frames never interleave. A
    // limit of -1 still ends at the write bound: a peer that takes nothing for that long is cut off (the
    // receiving side sees kNetAbandoned), as is one that stalls in the middle of a frame.
    int Write(const char* buffer, int size, int time_limit_ms);

    // Shuts the socket down in both directions; the receiving thread ends on its own. Close still has to
    // follow before the channel opens again.
    void CloseSocket();
    // Shuts down, ends the receiving thread and releases the socket. Called on the receiving thread itself
    // (from an event), it only shuts down; the destructor finishes.
    void Close();

    bool GetPeerAddress(sockaddr_in& address) const;
    // The local port of an open socket; 0 when closed.
    int GetLocalPort() const;

    void SetWriteBound(std::chrono::milliseconds bound) { write_bound_ = bound; }
    void SetConnectWait(std::chrono::milliseconds wait) { connect_wait_ = wait; }
    // Taken by the receiving thread when it starts.
    void SetFrameDeadlines(FrameDeadlines deadlines) { frame_deadlines_ = deadlines; }
    FrameDeadlines GetFrameDeadlines() const { return frame_deadlines_; }

    // The host name of this computer, and the first IPv4 address it resolves to, as "a.b.c.d".
    static std::optional<std::string> GetLocalName();
    static std::optional<std::string> GetLocalAddress();
    // An IPv4 address in host byte order: a dotted text as written, "255.255.255.255" the broadcast
    // address, a name its first address, no host the local host; INADDR_NONE when nothing resolves, so
    // that the following bind or connect fails.
    static std::uint32_t ResolveAddress(const char* host);
    // The address and the port of the service in an address record; true when either is non-zero.
    static bool FillAddress(const char* host, std::string_view service, int family, sockaddr_in& address);

  protected:
    // An accepted socket, open at once.
    explicit CSocketChannel(int accepted_socket);

    // A whole text (stream) or a datagram (with its peer's address first under smart addressing).
    virtual void OnDataReceived(const char* /*buffer*/, int /*length*/) {}
    virtual void OnEvent(int /*code*/) {}
    // The body of the receiving thread: ReceiveTexts unless a derived class listens.
    virtual void Run();

    // Reads until the channel closes or the peer goes; frames become OnDataReceived calls.
    void ReceiveTexts();
    // True once Close or CloseSocket asked the receiving thread to end.
    bool Stopping() const { return stopping_; }
    int Socket() const { return socket_; }
    bool OnReceivingThread() const { return thread_.get_id() == std::this_thread::get_id(); }

  private:
    bool is_datagram() const { return type_ == SOCK_DGRAM; }
    int read_datagram(char* buffer, int size);
    int write_datagram(const char* buffer, int size);
    int write_frame(const char* buffer, int size, int time_limit_ms);
    // Marks the channel closed and shuts the socket down, so that every thread waiting on it wakes.
    void shut_down();
    void release_socket();

    int socket_ = -1;
    int type_ = SOCK_STREAM;
    std::atomic<bool> open_{false};
    std::atomic<bool> stopping_{false};
    bool server_ = false;
    bool smart_addressing_ = false;
    std::atomic<bool> broadcast_{false};
    std::thread thread_;
    std::chrono::milliseconds write_bound_{10000};
    std::chrono::milliseconds connect_wait_{10000};
    FrameDeadlines frame_deadlines_;

    std::mutex write_mutex_;
    std::mutex peers_mutex_;
    std::vector<sockaddr_in> peers_;  // datagram peers, the one heard last at the end
};

}  // namespace framework
