#pragma once
// The network layer's vocabulary: request kinds, transports, connection states and the command
// numbers the game declares. Wire values keep their numbers.

#include <cstdint>

namespace game {

// How a request is shown while it is open.
enum class RequestType : int { requestCommon = 0, requestUnloading = 1 };

// Which transport carries a request.
enum class MessageNetType : int { Tcp = 1, Http = 2 };

// The stream connection's state.
enum class NetType : int { Init = 0, Connecting = 1, Connected = 2, Closeing = 3, Closeed = 4 };

// The stream socket's state.
enum class SocketStatus : int {
  SocketStatus_Init = 0,
  SocketStatus_Connecting = 1,
  SocketStatus_Connected = 2,
  SocketStatus_Closeing = 3,
  SocketStatus_Closed = 4,
  SocketStatus_Error = 5,
};

// Command numbers. A reply carries its request's number plus one.
namespace commands {
inline constexpr int64_t CheckLogin_BaseInfo = 10006;  // the login check; reply 10007
inline constexpr int64_t Get_CheckUpdate = 10002;      // declared only
inline constexpr int64_t Get_RankList = 20002;         // declared only
inline constexpr int64_t Get_Reward = 20008;           // declared only
}  // namespace commands

// Reply states other than 0 that block the game.
enum class ReplyState : int64_t { Busy = 2, AccountError = 3 };

}  // namespace game
