#include "net_connection.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "net_host_info.h"
#include "utf8_names.h"

namespace framework {
namespace {

// The log lines of the events, by code.
constexpr std::string_view kEventLines[] = {"Connection Established\r\n", "Connection Failed\r\n",
                                            "Connection Abandonned\r\n", "Zero Length Message\r\n"};

// The log line of a peer refused beyond the connection limit.
constexpr std::string_view kRefusedLine = "Connection Refused\r\n";

// How much of a received text the log keeps.
constexpr std::size_t kLoggedBytes = 200;

std::string dotted(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN];
    return ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
}

}  // namespace

CNetConnection::CNetConnection() : CNetConnection(CNetLog::Process()) {}

CNetConnection::CNetConnection(CNetLog& log) : log_(log) {}

CNetConnection::CNetConnection(int accepted_socket, CNetLog& log)
    : CSocketChannel(accepted_socket), log_(log) {}

CNetConnection::~CNetConnection() {
    // The listener's thread may be appending: end it before the children go.
    Close();
    std::vector<std::shared_ptr<CNetConnection>> children;
    {
        std::lock_guard lock(mutex_);
        children.swap(children_);
    }
}

std::string CNetConnection::GetPeerName() const {
    std::lock_guard lock(mutex_);
    return peer_name_;
}

std::shared_ptr<CNetConnection> CNetConnection::FindChild(std::string_view host_name) const {
    const std::string wanted = platform::fold_name(host_name);
    std::lock_guard lock(mutex_);
    for (const std::shared_ptr<CNetConnection>& child : children_)
        if (child->IsOpen() && platform::fold_name(child->GetPeerName()) == wanted) return child;
    return nullptr;
}

std::vector<std::shared_ptr<CNetConnection>> CNetConnection::Children() const {
    std::lock_guard lock(mutex_);
    return children_;
}

void CNetConnection::Run() {
    if (IsServer())
        accept_peers();
    else
        ReceiveTexts();
}

void CNetConnection::accept_peers() {
    while (!Stopping()) {
        pollfd entry{Socket(), POLLIN, 0};
        int ready = ::poll(&entry, 1, 100);
        if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        int accepted = ready > 0 ? ::accept4(Socket(), nullptr, nullptr, SOCK_CLOEXEC) : -1;
        if (accepted < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED) continue;
            if (!Stopping() && IsOpen()) OnEvent(kNetFailed);
            return;
        }
        auto child = std::shared_ptr<CNetConnection>(new CNetConnection(accepted, log_));
        child->SetServerState(false);
        child->SetSink(sink_);
        child->SetFrameDeadlines(GetFrameDeadlines());
        std::vector<std::shared_ptr<CNetConnection>> gone;
        bool refused = false;
        {
            std::lock_guard lock(mutex_);
            // Children whose peers went are dropped here (outside the lock), so the list stays as long as
            // the class is large, not as long as the lesson is.
            auto first_gone = std::stable_partition(children_.begin(), children_.end(),
                                                    [](const auto& known) { return known->IsOpen(); });
            gone.assign(std::make_move_iterator(first_gone), std::make_move_iterator(children_.end()));
            children_.erase(first_gone, children_.end());
            refused = children_.size() >= connection_limit_;
            if (!refused) children_.push_back(child);
        }
        gone.clear();
        if (refused) {
            log_.Append(kRefusedLine);
            continue;  // the child, dropped here, closes the socket
        }
        child->OnEvent(kNetConnected);
        if (!child->StartReceiving()) child->CloseSocket();
    }
}

void CNetConnection::set_peer_name() {
    sockaddr_in peer{};
    if (!GetPeerAddress(peer)) return;
    // A peer without a host name is known by its dotted address; a failed lookup is no reason to stop.
    std::string name = dotted(peer);
    try {
        name = CNetHostInfo(name, CNetHostInfo::kByAddress).OfficialName();
    } catch (const CNetException&) {
    }
    std::lock_guard lock(mutex_);
    peer_name_ = std::move(name);
}

void CNetConnection::OnEvent(int code) {
    if (code >= 0 && code < static_cast<int>(std::size(kEventLines))) log_.Append(kEventLines[code]);
    if (code == kNetConnected) set_peer_name();
    if (sink_ != nullptr) sink_->OnNetEvent(this, code);
}

void CNetConnection::OnDataReceived(const char* buffer, int length) {
    if (!IsSmartAddressing()) {
        DeliverText(buffer, length, sockaddr_in{});
        return;
    }
    sockaddr_in sender{};
    std::memcpy(&sender, buffer, kAddressSize);
    DeliverText(buffer + kAddressSize, length - kAddressSize, sender);
}

void CNetConnection::DeliverText(const char* bytes, int length, const sockaddr_in& address) {
    std::string text;
    if (address.sin_addr.s_addr != 0 || address.sin_port != 0) {
        char prefix[64];
        const auto* octets = reinterpret_cast<const unsigned char*>(&address.sin_addr.s_addr);
        std::snprintf(prefix, sizeof prefix, "%u.%u.%u.%u (%d)>", octets[0], octets[1], octets[2], octets[3],
                      ntohs(address.sin_port));
        text = prefix;
    }
    text.append(bytes, static_cast<std::size_t>(length));
    // One append per text keeps its entry whole among the other threads' lines.
    std::string entry = "Received " + std::to_string(text.size()) + " bytes: ";
    entry.append(text, 0, kLoggedBytes);
    entry.append("\r\n").append(76, '=').append("\r\n");
    log_.Append(entry);
    if (sink_ != nullptr) sink_->OnNetData(this, text);
}

}  // namespace framework
