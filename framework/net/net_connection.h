// A connection of the lesson network: a socket channel that reports to a sink, names its peer, and as a
// listener accepts peers into child connections of its own.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "net_log.h"
#include "socket_channel.h"

namespace framework {

class CNetConnection;

// The most peers a listener serves at once by default: a class with room for pupils who reconnect before
// their old connections are noticed gone.
inline constexpr std::size_t kDefaultConnectionLimit = 64;

// Implemented by the owners of connections. Both calls come on the connection's receiving thread (a
// child's kNetConnected on its listener's thread); they must not Close the calling connection from there,
// but hand that to their window thread.
class INetConnectionSink {
  public:
    virtual ~INetConnectionSink() = default;
    virtual void OnNetEvent(CNetConnection* connection, int code) = 0;
    // One whole text as the peer wrote it (datagrams: after "a.b.c.d (port)>"); valid during the call.
    virtual void OnNetData(CNetConnection* connection, std::string_view text) = 0;
};

// Children are shared: a sink that acts on a child later keeps connection->weak_from_this(), because a
// listener drops the children whose peers are gone when it accepts the next one.
class CNetConnection : public CSocketChannel, public std::enable_shared_from_this<CNetConnection> {
  public:
    // Writes to the process's net log.
    CNetConnection();
    explicit CNetConnection(CNetLog& log);
    // Deletes the children (each closes and ends its thread), then closes.
    ~CNetConnection() override;

    void SetSink(INetConnectionSink* sink) { sink_ = sink; }
    // The most children a listener keeps open at once; a peer beyond them is closed as soon as it is
    // accepted (each child is a thread and may hold an unfinished frame). Set before StartReceiving.
    // Children take the listener's frame deadlines.
    void SetConnectionLimit(std::size_t limit) { connection_limit_ = limit; }
    // The peer's host name, or its dotted address when it has none; set when the connection is made.
    std::string GetPeerName() const;
    // The first child, in accept order, whose peer name equals the name ignoring case and which is open.
    std::shared_ptr<CNetConnection> FindChild(std::string_view host_name) const;
    std::vector<std::shared_ptr<CNetConnection>> Children() const;

    // Hands the text to the log and the sink; a non-zero address puts "a.b.c.d (port)>" in front.
    void DeliverText(const char* bytes, int length, const sockaddr_in& address);

  protected:
    CNetConnection(int accepted_socket, CNetLog& log);

    void OnDataReceived(const char* buffer, int length) override;
    void OnEvent(int code) override;
    void Run() override;

  private:
    void accept_peers();
    void set_peer_name();

    CNetLog& log_;
    INetConnectionSink* sink_ = nullptr;
    mutable std::mutex mutex_;
    std::string peer_name_;
    std::vector<std::shared_ptr<CNetConnection>> children_;
    std::size_t connection_limit_ = kDefaultConnectionLimit;
};

}  // namespace framework
