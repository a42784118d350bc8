// The player record's save: the document a first save writes, what reading accepts, and what
// it does with stored texts that are not a readable record.

#include <gtest/gtest.h>

#include "platform/prefs/Prefs.h"
#include "progress/LocalDataDefine.h"
#include "progress/LocalDataManager.h"
#include "ProgressFixture.h"

namespace {

using gyro::LocalDataDefine;
using gyro::SaveDataManager;
using platform::log::Level;

// The helpers go to the preference keys directly, past the save manager, so a test can plant any
// text and see exactly what was stored.
class SaveData : public testing_support::ProgressFixture {
protected:
    static std::string stored() { return platform::Prefs::GetString(LocalDataDefine::LOCAL_KEY_USER_SAVEDATA); }
    static void store(const std::string& text) { platform::Prefs::SetString(LocalDataDefine::LOCAL_KEY_USER_SAVEDATA, text); }
    static std::string backup(const std::string& suffix = "") {
        return platform::Prefs::GetString(std::string(LocalDataDefine::LOCAL_KEY_USER_SAVEDATA_UNREADABLE) + suffix, "<none>");
    }
};

// "a,b,c" for a list of values.
std::string joined(std::initializer_list<std::pair<int, int>> runs) {
    // Each pair is a value and how often it repeats: {{1, 2}, {0, 3}} gives "1,1,0,0,0". The comma
    // depends on whether anything has been written yet, so the list never starts with one.
    std::string out;
    for (auto [value, count] : runs)
        for (int i = 0; i < count; ++i) out += (out.empty() ? "" : ",") + std::to_string(value);
    return out;
}

TEST_F(SaveData, FirstLaunchReadsNothingAndTheFirstSaveWritesTheWholeDocument) {
    EXPECT_FALSE(SaveDataManager::Instance().ReadData());
    EXPECT_EQ(record(), gyro::UserInfo{});
    EXPECT_FALSE(platform::Prefs::HasKey(LocalDataDefine::LOCAL_KEY_USER_SAVEDATA));  // nothing written yet

    ASSERT_TRUE(SaveDataManager::Instance().SaveDate());
    // The comparison is on the exact text, so the order of keys, the lack of spaces and the array
    // lengths are all fixed by it. BallABuyTp, for example, has 2 + 51 = 53 entries with the first
    // two set, and AchieveInfos has 13, so that kinds 1 to 12 can be used as indexes directly.
    const std::string expected =
        R"({"UserData":{"YaoState":true,"SoundState":true,"Gold":0,"BestScore":0,"BallTp":1,"RBallInd":1,)"
        R"("RTunnelInd":1,"Lv":1,"LvExp":0,"LvExpMax":100,"m_RandBallInd":0,"m_RandTunnlInd":0,)"
        R"("AchieveNum":[)" +
        joined({{0, 21}}) + R"(],"BallABuyTp":[)" + joined({{1, 2}, {0, 51}}) + R"(],"BallBBuyTp":[)" + joined({{0, 16}}) +
        R"(],"BallCBuyTp":[)" + joined({{1, 2}, {0, 19}}) + R"(],"AchieveInfos":[)" + joined({{0, 13}}) + R"(],"ChaPass":[)" +
        joined({{1, 1}, {0, 50}}) + R"(],"ThmPass":[)" + joined({{1, 1}, {0, 20}}) + "]}}";
    EXPECT_EQ(stored(), expected);
}

TEST_F(SaveData, EmptyTextAndEmptyObjectAreNoDocument) {
    for (const char* text : {"", "{}", " { } "}) {
        SCOPED_TRACE(text);
        // 55 is not a new player's value, so a read that reset the record would be noticed.
        record().Gold = 55;
        store(text);
        clearLog();
        EXPECT_FALSE(SaveDataManager::Instance().ReadData());
        EXPECT_EQ(record().Gold, 55);  // the current record stays
        // These texts count as nothing saved rather than as damage, so there is neither a warning
        // nor a backup copy.
        EXPECT_TRUE(logLines().empty());
        EXPECT_EQ(backup(), "<none>");
    }
}

TEST_F(SaveData, SavedRecordReadsBackIntoTheSameLiveObject) {
    gyro::UserInfo& live = record();
    live.SoundState = false;
    // Nine thousand million does not fit in 32 bits, so the round trip fails if Gold is narrowed
    // anywhere on the way.
    live.Gold = 9'000'000'000;
    live.BestScore = 321;
    live.RBallInd = 0;
    live.m_RandBallInd = 7;
    live.BallABuyTp[51] = 1;
    live.AchieveInfos[12] = 200;
    live.ChaPass[50] = 1;
    const gyro::UserInfo saved = live;
    ASSERT_TRUE(SaveDataManager::Instance().SaveDate());

    // Clears the record in place through the reference. ReadData then has to fill this same
    // object, since code that holds a reference to the record would otherwise go on using an old
    // one.
    live = gyro::UserInfo{};
    EXPECT_TRUE(SaveDataManager::Instance().ReadData());
    EXPECT_EQ(&record(), &live);
    EXPECT_EQ(live, saved);
}

TEST_F(SaveData, DocumentsThatDifferFromTheRecordAreMended) {
    struct Case {
        const char* name;
        std::string doc;
        void (*check)(const gyro::UserInfo&);
    };
    const std::vector<Case> cases = {
        {"missing keys keep the new-player values", R"({"UserData":{"Gold":12}})",
         [](const gyro::UserInfo& u) {
             // Comparing with a whole new record shows that every field other than Gold kept its
             // starting value.
             gyro::UserInfo fresh;
             fresh.Gold = 12;
             EXPECT_EQ(u, fresh);
         }},
        {"short arrays are padded with the new-player values", R"({"UserData":{"BallABuyTp":[1,1,1],"ChaPass":[]}})",
         [](const gyro::UserInfo& u) {
             // Padding takes the new player's value at the same index, not plain zeros. BallABuyTp
             // keeps its three given values and continues with 0 from index 3, while the empty
             // ChaPass gets its 1 back at index 0.
             ASSERT_EQ(u.BallABuyTp.size(), gyro::UserInfo::kBallALen);
             EXPECT_EQ(u.BallABuyTp[2], 1);
             EXPECT_EQ(u.BallABuyTp[3], 0);
             ASSERT_EQ(u.ChaPass.size(), gyro::UserInfo::kChaPassLen);
             EXPECT_EQ(u.ChaPass[0], 1);
         }},
        {"longer arrays are kept whole", R"({"UserData":{"AchieveInfos":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14]}})",
         [](const gyro::UserInfo& u) {
             // The usual length is 13, so the two extra entries must survive the read.
             ASSERT_EQ(u.AchieveInfos.size(), 15u);
             EXPECT_EQ(u.AchieveInfos[14], 14);
         }},
        {"unknown keys are ignored", R"({"UserData":{"Lv":4,"Later":[1]},"Other":1})",
         [](const gyro::UserInfo& u) { EXPECT_EQ(u.Lv, 4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager starts each case from the new player's values, which is what missing keys
        // and short arrays are filled from.
        SaveDataManager::Depose();
        store(c.doc);
        clearLog();
        EXPECT_TRUE(SaveDataManager::Instance().ReadData());
        c.check(record());
        EXPECT_FALSE(logged(Level::Warn, "cannot be read"));
    }
    // A longer array goes back to storage whole.
    SaveDataManager::Depose();
    // The closing 1 lies past the usual length, so a read or save that trimmed the array would
    // lose it.
    store(R"({"UserData":{"ThmPass":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]}})");
    ASSERT_TRUE(SaveDataManager::Instance().ReadData());
    ASSERT_TRUE(SaveDataManager::Instance().SaveDate());
    EXPECT_NE(stored().find(R"("ThmPass":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1])"), std::string::npos);
}

TEST_F(SaveData, UnreadableDocumentKeepsTheRecordAndTheTextSurvivesTheNextSave) {
    const std::string valid = SaveDataManager::serialise(SaveDataManager::Data{});
    struct Case {
        const char* name;
        std::string doc;
        const char* reason;
    };
    // The corrupt text is given its length of 10 because it contains a zero byte, where a plain C
    // string would end. 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32 bits;
    // 2147483648 is one past the 32-bit maximum. 18446744073709551616 is 2^64, too large even for
    // an unsigned 64-bit integer, so it is reported as not being an integer at all.
    const std::vector<Case> cases = {
        {"corrupt bytes", std::string("\x7f\xff\x00garbage", 10), "not valid JSON"},
        {"truncated", valid.substr(0, valid.size() - 40), "not valid JSON"},
        {"not an object", R"([{"UserData":{}}])", "no \"UserData\""},
        {"no UserData", R"({"userdata":{"Gold":5}})", "no \"UserData\""},
        {"UserData not an object", R"({"UserData":"Gold=5"})", "UserData: expected an object"},
        {"flag as integer", R"({"UserData":{"SoundState":0}})", "UserData.SoundState: expected true or false"},
        {"number as text", R"({"UserData":{"Gold":"100"}})", "UserData.Gold: expected an integer"},
        {"fraction", R"({"UserData":{"Lv":2.5}})", "UserData.Lv: expected an integer"},
        {"array of the wrong type", R"({"UserData":{"ChaPass":[1,true]}})", "UserData.ChaPass[1]: expected an integer"},
        {"array as object", R"({"UserData":{"BallABuyTp":{"1":1}}})", "UserData.BallABuyTp: expected an array"},
        {"32-bit field beyond 32 bits", R"({"UserData":{"BestScore":4294967297}})", "UserData.BestScore: 4294967297"},
        {"32-bit array element beyond 32 bits", R"({"UserData":{"BallCBuyTp":[1,1,2147483648]}})",
         "UserData.BallCBuyTp[2]: 2147483648"},
        {"64-bit field beyond 64 bits", R"({"UserData":{"AchieveInfos":[0,18446744073709551616]}})",
         "UserData.AchieveInfos[1]: expected an integer"},
        {"negative coins", R"({"UserData":{"Gold":-1}})", "UserData.Gold: -1 is outside"},
        {"ball number past the last ball", R"({"UserData":{"RBallInd":52}})", "UserData.RBallInd: 52 is outside"},
        {"skin number past the last skin", R"({"UserData":{"m_RandTunnlInd":21}})", "UserData.m_RandTunnlInd: 21"},
        {"level 0", R"({"UserData":{"Lv":0}})", "UserData.Lv: 0 is outside"},
        {"level past the last one", R"({"UserData":{"Lv":214748355}})", "UserData.Lv: 214748355 is outside"},
        {"negative experience", R"({"UserData":{"LvExp":-1}})", "UserData.LvExp: -1 is outside"},
        {"bar of no length", R"({"UserData":{"LvExpMax":0}})", "UserData.LvExpMax: 0 is outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveDataManager::Depose();
        // Also removes the previous case's backup, so this case's text goes under the key without
        // a suffix, where backup() looks.
        platform::Prefs::DeleteAll();
        // The marker 77 must still be there after the failed read: a document is taken as a whole
        // or not at all.
        record().Gold = 77;
        store(c.doc);
        clearLog();
        EXPECT_FALSE(SaveDataManager::Instance().ReadData());
        EXPECT_EQ(record().Gold, 77);
        EXPECT_TRUE(logged(Level::Warn, std::string("cannot be read (") + c.reason)) << logLines().back().text;
        EXPECT_EQ(backup(), c.doc);
        // The next save replaces "SaveData" only; the unreadable text is still there.
        ASSERT_TRUE(SaveDataManager::Instance().SaveDate());
        // Opens the store again from its folder, so the two checks below see what was written
        // there.
        platform::Prefs::open(dataDir());
        EXPECT_EQ(backup(), c.doc);
        EXPECT_NE(stored(), c.doc);
    }
}

TEST_F(SaveData, EachDifferentUnreadableTextIsKeptOnce) {
    // The repeated text makes no second copy, and the different one goes under ".2" without
    // replacing the first.
    for (const char* text : {"bad one", "bad one", "bad two"}) {
        store(text);
        EXPECT_FALSE(SaveDataManager::Instance().ReadData());
    }
    EXPECT_EQ(backup(), "bad one");
    EXPECT_EQ(backup(".2"), "bad two");
    EXPECT_EQ(backup(".3"), "<none>");
}

TEST_F(SaveData, BoolValuesAreStoredAsOneAndZero) {
    auto& local = gyro::LocalDataManager::Instance();
    EXPECT_TRUE(local.getBoolValue("b", true));  // missing: the default
    EXPECT_FALSE(local.getBoolValue("b", false));
    local.setBoolValue("b", true);
    // The default 9 can be neither of the stored values, so getting 1 shows that the key was
    // really written.
    EXPECT_EQ(local.getIntValue("b", 9), 1);
    local.setBoolValue("b", false);
    EXPECT_EQ(local.getIntValue("b", 9), 0);
    local.setIntValue("b", 2);  // only exactly 1 is true
    // The default applies only to a missing key. Here the key exists and holds 2, so the result is
    // false even though the default is true.
    EXPECT_FALSE(local.getBoolValue("b", true));
}

}  // namespace
