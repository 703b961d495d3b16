#include <gtest/gtest.h>

#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Log.h"

using eng::LogLevel;
using eng::PhysicsLayers;

namespace {

// A table named the way a game's content names it.
PhysicsLayers Named() {
  PhysicsLayers layers;
  layers.SetName(1, "Ground");
  layers.SetName(2, "Character");
  layers.SetName(3, "Ragdoll");
  return layers;
}

}  // namespace

TEST(PhysicsLayers, AFreshTableNamesOnlyDefault) {
  PhysicsLayers layers;
  EXPECT_EQ(layers.IndexOf("Default"), PhysicsLayers::Default);
  EXPECT_EQ(layers.Name(PhysicsLayers::Default), "Default");
  EXPECT_TRUE(layers.IsFixed(PhysicsLayers::Default));
  for (int i = 1; i < 20; ++i) EXPECT_EQ(layers.Name(i), "") << i;  // 20..31: a test may declare
  EXPECT_EQ(layers.IndexOf("Ground"), -1);
  EXPECT_EQ(layers.IndexOf(""), -1);  // unnamed layers are not found by the empty name
  EXPECT_EQ(layers.Name(40), "");
  EXPECT_TRUE(layers.Collides(0, 7));
}

TEST(PhysicsLayers, MaskFromNamesAndUnknownNamesLogged) {
  PhysicsLayers layers = Named();
  EXPECT_EQ(layers.Mask({"Ground", "Character"}), (1u << 1) | (1u << 2));
  eng::LogCapture capture;
  EXPECT_EQ(layers.Mask({"Ground", "Water"}), 1u << 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown layer 'Water'"));
  EXPECT_EQ(layers.Mask(std::vector<std::string>{"Ragdoll"}), 1u << 3);
}

TEST(PhysicsLayers, ResolveNamesTheContentPlace) {
  PhysicsLayers layers = Named();
  eng::LogCapture capture;
  EXPECT_EQ(layers.Resolve("Ragdoll", "Characters/Guard.prefab: Root/Hips._layer"), 3);
  EXPECT_FALSE(layers.Resolve("Ragdol", "Characters/Guard.prefab: Root/Hips._layer"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Characters/Guard.prefab: Root/Hips._layer: unknown physics layer 'Ragdol'"));
}

TEST(PhysicsLayers, NamingRulesAndSymmetricMatrix) {
  PhysicsLayers layers = Named();
  eng::LogCapture capture;
  EXPECT_TRUE(layers.SetName(8, "Water"));
  EXPECT_EQ(layers.IndexOf("Water"), 8);
  EXPECT_FALSE(layers.SetName(9, "Water"));      // taken
  EXPECT_FALSE(layers.SetName(0, "Hero"));       // the engine's own
  EXPECT_FALSE(layers.SetName(32, "Outside"));   // no such layer
  EXPECT_TRUE(layers.SetName(2, "Hero"));        // content names may change
  EXPECT_EQ(capture.Count(LogLevel::Error), 3);
  uint64_t version = layers.Version();
  layers.SetCollides(2, 3, false);
  EXPECT_FALSE(layers.Collides(3, 2));
  EXPECT_EQ(layers.CollisionMask(2) & (1u << 3), 0u);
  EXPECT_NE(layers.Version(), version);
}

// A game declares the layers its code compares by index; from then on every table has them
// and nothing renames or moves them. Uses layers 20..31 only: the declaration lasts for the
// whole process.
TEST(PhysicsLayers, DeclaredLayersAreInEveryTableAndFixed) {
  PhysicsLayers before;
  PhysicsLayers::Project().SetName(21, "Shelf");  // content already used the name elsewhere
  EXPECT_TRUE(PhysicsLayers::Declare(20, "Shelf"));
  EXPECT_TRUE(PhysicsLayers::Declare(20, "Shelf"));  // again: harmless
  EXPECT_EQ(PhysicsLayers::Project().IndexOf("Shelf"), 20);
  EXPECT_EQ(PhysicsLayers::Project().Name(21), "");
  PhysicsLayers fresh;
  EXPECT_EQ(fresh.Name(20), "Shelf");
  EXPECT_TRUE(fresh.IsFixed(20));
  EXPECT_EQ(before.Name(20), "");  // tables made earlier are left as they are

  eng::LogCapture capture;
  struct Refused {
    int index;
    const char* name;
  };
  for (Refused r : {Refused{0, "Floor"}, Refused{32, "Floor"}, Refused{20, "Crate"}, Refused{22, "Shelf"},
                    Refused{22, ""}}) {
    SCOPED_TRACE(std::to_string(r.index) + " " + r.name);
    EXPECT_FALSE(PhysicsLayers::Declare(r.index, r.name));
  }
  EXPECT_EQ(capture.Count(LogLevel::Error), 5);
  EXPECT_FALSE(fresh.SetName(20, "Crate"));
  EXPECT_FALSE(fresh.SetName(23, "Shelf"));
  EXPECT_EQ(PhysicsLayers().Name(22), "");
}
