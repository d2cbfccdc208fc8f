// The object chain: order of walking, order of destruction.
#include "geometry/ObjectList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes "draw X" and "destroy X" into a shared log.
class Probe : public SceneObject {
public:
    // The log is held by reference, so every probe must be destroyed before the vector it writes
    // into; each test declares the log before the list, so the list goes first.
    Probe(std::string probeName, std::vector<std::string>& probeLog) : name(std::move(probeName)), log(probeLog) {}
    // Logging here is how the tests see the order in which the chain destroys its objects.
    ~Probe() override { log.push_back("destroy " + name); }
    void draw(float) override { log.push_back("draw " + name); }
    void animate() override {}

    std::string name;
    std::vector<std::string>& log;
};

TEST(ObjectList, WalksInAppendOrderAndDestroysFromTheLast) {
    std::vector<std::string> log;
    auto head = std::make_unique<ObjectList>(std::make_unique<Probe>("A", log));
    EXPECT_TRUE(head->append(std::make_unique<Probe>("B", log)));
    EXPECT_TRUE(head->append(std::make_unique<Probe>("C", log)));

    ObjectList* last = nullptr;
    // The walk follows getNext until it returns null, so after the loop `last` points at the tail
    // node.
    for (ObjectList* cursor = head.get(); cursor; cursor = cursor->getNext()) {
        cursor->object->draw(0.0f);
        last = cursor;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getNext(), nullptr);
    // Destroying the head destroys the whole chain, and the log expects C, B, A: the last node
    // appended goes first.
    head.reset();

    EXPECT_EQ(log, (std::vector<std::string>{"draw A", "draw B", "draw C", "destroy C", "destroy B", "destroy A"}));
}

TEST(ObjectList, AppendingThroughAMiddleNodeStillAddsAtTheEnd) {
    std::vector<std::string> log;
    ObjectList head(std::make_unique<Probe>("A", log));
    head.append(std::make_unique<Probe>("B", log));
    head.append(std::make_unique<Probe>("C", log));
    // Called on the second node, append still lands after C, so the walk reads A, B, C, D.
    head.getNext()->append(std::make_unique<Probe>("D", log));
    std::vector<std::string> names;
    for (ObjectList* cursor = &head; cursor; cursor = cursor->getNext()) {
        // Every object in this chain was made as a Probe, so the downcast reads back its name.
        names.push_back(static_cast<Probe&>(*cursor->object).name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST(ObjectList, SingleNodeHasNoNext) {
    std::vector<std::string> log;
    ObjectList head(std::make_unique<Probe>("A", log));
    EXPECT_EQ(head.getNext(), nullptr);
}

}  // namespace
