// Saves overlapping with main-thread writes: run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SaveFixture.h"

namespace savetest {
namespace {

using SaveManagerThreadsTest = SaveFixture;

TEST_F(SaveManagerThreadsTest, ListenerWritesDuringABackgroundSerialisationDoNotReachItsText) {
    AddManager({{"saveLocation", "PersistentDataPath"}});
    std::vector<Probe*> probes;
    for (int i = 0; i < 100; ++i) probes.push_back(&AddSaved<Probe>("p" + std::to_string(i)));
    StepFrames(1);
    for (int frame = 1; frame <= 200; ++frame) {
        for (Probe* probe : probes) {
            probe->Set(frame);
            // Writes outside the gather, straight into the bound records, while a copy is being written out.
            SavedEntityData& record = *probe->GetComponent<SavedEntity>()->savedData;
            record.SetValue("count", -frame);
            record.SetValue("name", std::string(64, static_cast<char>('a' + frame % 26)));
        }
        SaveManager::SetDirty(*probes[0], true);
        StepFrames(1);
    }
    RestartWorld();
    EntitySaveSystem::SaveData document;
    std::string problem;
    ASSERT_TRUE(EntitySaveSystem::FromJsonText(engine::testing::Slurp(DataFile()), document, problem)) << problem;
    EXPECT_EQ(document.entities.Size(), 100u);
    EXPECT_EQ((*document.entities.Find("p0"))->GetValue("count", 0), 200) << "the last gathered state, written at quit";
}

// The snapshot a save hands its writer shares the records' values: writes on this thread while the writer reads
// it, and the writer letting go of it, must neither race nor reach its text.
TEST(SaveSnapshotThreadsTest, AWriterReadsTheDocumentAsItWasWhileEveryRecordChanges) {
    EntitySaveSystem::SaveData document;
    std::vector<SavedEntityData*> records;
    for (int i = 0; i < 200; ++i) {
        SavedEntityData& record = *document.entities.Set("e" + std::to_string(i), std::make_shared<SavedEntityData>());
        record.SetValue("count", i);
        record.SetValue("name", std::string(40, 'a'));
        records.push_back(&record);
    }
    const std::string before = EntitySaveSystem::ToJsonText(document);
    auto snapshot = std::make_shared<const EntitySaveSystem::SaveDataSnapshot>(document);
    std::vector<std::string> written;
    std::thread writer([&written, snapshot = std::move(snapshot)]() mutable {
        for (int pass = 0; pass < 20; ++pass) written.push_back(EntitySaveSystem::ToJsonText(*snapshot));
        snapshot.reset();  // the last hold on the values it shared goes on this thread
    });
    for (int round = 1; round <= 20; ++round) {
        for (SavedEntityData* record : records) {
            record->SetValue("count", -round);
            record->SetValue("name", std::string(static_cast<size_t>(round), 'b'));
            record->SetValue("round", round);
        }
    }
    writer.join();
    ASSERT_EQ(written.size(), 20u);
    for (const std::string& text : written) EXPECT_EQ(text, before);
    EXPECT_EQ(records.front()->GetValue("count", 0), -20);
    EXPECT_EQ(records.back()->GetValue("name", ""), std::string(20, 'b'));
}

}  // namespace
}  // namespace savetest
