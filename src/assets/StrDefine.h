/*
 * Keeps the Chinese prompt texts as compile-time constants, grouped by the game feature that shows
 * them. Each is a view of a string literal, so using one allocates nothing and it stays valid for
 * the whole run. The texts are finished sentences except for a few with runs of X where a value
 * belongs; nothing here fills those in.
 */
#pragma once
// Prompt texts shown after player actions.

#include <string_view>

namespace gyro {

struct StrDefine {
    static constexpr std::string_view G_STR_SIGNED_SUCCESS = "恭喜您签到成功!";
    static constexpr std::string_view G_STR_MONTHCARD_SUCCESS = "恭喜您成功购买月卡!";
    // Gives no cause and asks the player to try again later, unlike the failure texts below that
    // name one reason.
    static constexpr std::string_view G_STR_MONTHCARD_FAIL = "月卡购买失败，请稍后再试!";
    static constexpr std::string_view G_STR_FIRSTCHARGE_SUCCESS = "恭喜您领取首充奖励!";
    // Tells the player that no first charge was made yet, so it does not fit a claim that failed
    // for another reason.
    static constexpr std::string_view G_STR_FIRSTCHARGE_FAIL = "您还没有首充，无法领取!";
    static constexpr std::string_view G_STR_VIP_SUCCESS = "恭喜您领取VIP奖励!";
    static constexpr std::string_view G_STR_DIG_SUCCESS = "恭喜您挖宝成功!";
    // Digging has two refusals: this one for too little gold, the next for a feature that is not
    // open yet.
    static constexpr std::string_view G_STR_DIG_CHARGE_FAIL = "金币不足，无法挖宝!";
    static constexpr std::string_view G_STR_DIG_OPEN_FAIL = "挖宝尚未开启!";
    static constexpr std::string_view G_STR_DIG_GET_SUCCESS = "恭喜您领取挖宝奖励!";
    static constexpr std::string_view G_STR_MAIL_GET_SUCCESS = "邮件附件领取成功!";
    static constexpr std::string_view G_STR_SHOP_BUY_SUCCESS = "购买成功!";
    // Names lack of gold as the cause, so another kind of failed purchase needs its own text.
    static constexpr std::string_view G_STR_SHOP_BUY_FAIL = "购买失败，金币不足!";
    static constexpr std::string_view G_STR_USERINFO_LVGIFT_SUCCESS = "恭喜您领取等级礼包!";
    static constexpr std::string_view G_STR_USERINFO_OPEN_FAIL = "";
    static constexpr std::string_view G_STR_MONEYTREE_APPLY_SUCCESS = "摇钱树领取成功!";
    static constexpr std::string_view G_STR_MONEYTREE_TIME = "摇钱树还未成熟，请稍后再来!";
    // Despite its name this is a question put before the sale, with places for the item and its
    // price, followed by the words for confirm and cancel.
    static constexpr std::string_view G_STR_BAG_CLICKSELL_SUCCESS = "XXX道具出售价格XXX金币 ，确定，取消";
    static constexpr std::string_view G_STR_BAG_SELL_SUCCESS = "出售成功!";
    static constexpr std::string_view G_STR_BAG_COMPOSE_SUCCESS = "合成成功!";
    static constexpr std::string_view G_STR_ZHUANPAN_GET_SUCCESS = "恭喜您获得转盘奖励!";
    // Says that today's spins are used up, not that a spin won nothing.
    static constexpr std::string_view G_STR_ZHUANPAN_GET_FAIL = "今日转盘次数已用完!";
    static constexpr std::string_view G_STR_CLUB_JOIN_SUCCESS = "成功加入俱乐部!";
    static constexpr std::string_view G_STR_CLUB_OUT_SUCCESS = "已退出俱乐部!";
    static constexpr std::string_view G_STR_CLUB_GET_SUCCESS = "俱乐部奖励领取成功!";
    static constexpr std::string_view G_STR_TASK_GET_SUCCESS = "任务奖励领取成功!";
    // The first gap is the number of tickets to stake, the second the chance of winning in
    // percent.
    static constexpr std::string_view G_STR_DUOBAO_CLICK = "您将投入XX奖券（中奖率X%）进行夺宝!";
    static constexpr std::string_view G_STR_DUOBAO_JOIN = "参与夺宝成功，请等待开奖!";
    // A question before the exchange; the first gap is the prize, the second the tickets it costs.
    static constexpr std::string_view G_STR_EXCHANGE_CLICK = "兑换XXX奖品将需要XXX奖券，确定，取消!";
    static constexpr std::string_view G_STR_EXCHANGE_FAIL = "奖券不足，兑换失败!";
    static constexpr std::string_view G_STR_MATCH_SIGNUP_SUCCESS = "比赛报名成功!";
    static constexpr std::string_view G_STR_MATCH_SIGNUP_TIME_FAIL = "不在报名时间内!";
    static constexpr std::string_view G_STR_RANK_GET_SUCCESS = "排行榜奖励领取成功!";
    static constexpr std::string_view G_STR_RANK_TIME_FAIL = "每日20:00~23.59可以领奖!";
    // For a player who is not on the ranking list, as opposed to one who comes at the wrong time.
    static constexpr std::string_view G_STR_RANK_UNTOP = "您未上榜，无法领奖!";
    static constexpr std::string_view G_STR_CUSTOM_SERVICE_CLICK = "客服功能暂未开放!";
    static constexpr std::string_view G_STR_LV_UP_SUCCESS = "恭喜您升级了!";
    static constexpr std::string_view G_STR_DRAW_SUCCESS = "抽奖成功!";
    static constexpr std::string_view G_STR_EQUIPMENT_BUY_SUCCESS = "装备购买成功!";
    static constexpr std::string_view G_STR_ALMS_GET_SUCCESS = "救济金领取成功!";
    static constexpr std::string_view G_STR_NEW_TASK_GET_SUCCESS = "新手任务奖励领取成功!";
    // The three login routes below repeat the same two texts under separate names, so a change of
    // wording has to be made in each. The failure text blames the network or its settings.
    static constexpr std::string_view G_STR_VISITOR_LOGIN_SUCCESS = "恭喜您登录成功!";
    static constexpr std::string_view G_STR_VISITOR_LOGIN_FAIL = "无网络，请检查网络或应用网络设定!";
    static constexpr std::string_view G_STR_QQ_LOGIN_SUCCESS = "恭喜您登录成功!";
    static constexpr std::string_view G_STR_QQ_LOGIN_FAIL = "无网络，请检查网络或应用网络设定!";
    static constexpr std::string_view G_STR_WEIXIN_LOGIN_SUCCESS = "恭喜您登录成功!";
    static constexpr std::string_view G_STR_WEIXIN_LOGIN_FAIL = "无网络，请检查网络或应用网络设定!";
};

}  // namespace gyro
