// Saves overlapping with main-thread writes: run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <string>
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

}  // namespace
}  // namespace savetest
