// Skins on a character: a renderer skin swaps the parts it names and hides the others, a
// skin that names only bones rebinds them, and an object skin puts one prop on each point of
// a kind and replaces or clears them. A small figure built in code shows each case.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/TestWorld.h"
#include "game/characters/CharacterObjectsSkinController.h"
#include "game/characters/CharacterSkinController.h"

namespace game {
namespace {

RendererSkinElement Part(SkinType type) {
  RendererSkinElement element;
  element.Type = type;
  return element;
}

// Hips > Spine > Head bones, a skinned body on the root, a rigid head part and a hat part.
struct Figure {
  eng::TestWorld world;
  eng::Node* root = world.CreateNode("Figure");
  eng::Node* hips = world.CreateNode("Hips", root);
  eng::Node* spine = world.CreateNode("Spine", hips);
  eng::Node* head = world.CreateNode("Head", spine);
  eng::Node* otherHead = world.CreateNode("Head", hips);  // a later bone of the same name
  eng::SkinnedMeshRenderer* body = nullptr;
  eng::MeshRenderer* face = nullptr;
  eng::MeshRenderer* cap = nullptr;
  CharacterSkinController* skins = nullptr;

  Figure() {
    body = world.CreateNode("Body", root)->AddComponent<eng::SkinnedMeshRenderer>(eng::primitives::Box());
    face = world.CreateNode("Face", head)->AddComponent<eng::MeshRenderer>(eng::primitives::Sphere());
    cap = world.CreateNode("Cap", head)->AddComponent<eng::MeshRenderer>(eng::primitives::Sphere());
    skins = root->AddComponent<CharacterSkinController>();
    skins->SetSkeletonRoot(hips);
    skins->SkinContainers() = {{SkinType::FullBody, body}, {SkinType::Face, face}, {SkinType::Hat, cap}};
  }
};

TEST(CharacterSkinController, ASkinShowsExactlyThePartsItNamesAndTheOwnLookComesBack) {
  Figure f;
  auto gold = eng::Material::Make({1, 0.8f, 0.1f, 1});
  std::shared_ptr<eng::Mesh> ownFace = f.face->SharedMesh();
  auto cube = eng::primitives::Box({0.4f, 0.4f, 0.4f});
  RendererSkinInfo onlyBody;
  onlyBody.SkinElements.push_back(Part(SkinType::FullBody));
  RendererSkinInfo goldCubeHead;
  goldCubeHead.SkinElements.push_back(Part(SkinType::Face));
  goldCubeHead.SkinElements.back().SetResolvedMesh(cube);
  goldCubeHead.SkinElements.push_back(Part(SkinType::Hat));

  f.skins->SetSkin(&onlyBody, true);
  EXPECT_TRUE(f.body->GetNode().ActiveSelf());
  EXPECT_FALSE(f.face->GetNode().ActiveSelf()) << "parts the skin does not name are hidden";
  EXPECT_FALSE(f.cap->GetNode().ActiveSelf());
  EXPECT_EQ(f.skins->CurrentSkinInfo(), &onlyBody);

  f.skins->SetSkin(&goldCubeHead, false);  // without hiding: the body stays as it is
  EXPECT_TRUE(f.body->GetNode().ActiveSelf());
  EXPECT_EQ(f.face->SharedMesh(), cube);
  f.face->SetSharedMaterial(gold);
  f.skins->SetSkin(&goldCubeHead, true);
  EXPECT_FALSE(f.body->GetNode().ActiveSelf());
  EXPECT_TRUE(f.face->GetNode().ActiveSelf());
  EXPECT_EQ(f.face->SharedMaterial(), gold) << "no materials named: the part keeps its own";

  f.skins->RestoreOwnLook();
  EXPECT_EQ(f.face->SharedMesh(), ownFace);
  EXPECT_TRUE(f.body->GetNode().ActiveSelf());
  EXPECT_TRUE(f.cap->GetNode().ActiveSelf());
  EXPECT_EQ(f.skins->CurrentSkinInfo(), nullptr);

  f.skins->SetSkin(nullptr, true);  // nothing to apply: nothing changes
  EXPECT_TRUE(f.cap->GetNode().ActiveSelf());
}

TEST(CharacterSkinController, AnElementWithOnlyBonesRebindsTheSkinnedPart) {
  Figure f;
  std::shared_ptr<eng::Mesh> ownBody = f.body->SharedMesh();
  RendererSkinInfo rebind;
  rebind.SkinElements.push_back(Part(SkinType::FullBody));
  rebind.SkinElements.back().Bones = {"Head", "Missing", "Hips"};
  f.skins->SetSkin(&rebind, false);
  ASSERT_EQ(f.body->Bones().size(), 2u) << "names the figure lacks are skipped";
  EXPECT_EQ(f.body->Bones()[0].Get(), f.head) << "the first bone of a name wins";
  EXPECT_EQ(f.body->Bones()[1].Get(), f.hips);
  EXPECT_EQ(f.body->SharedMesh(), ownBody);

  // A reference renderer wins over the names.
  eng::Node* model = f.world.CreateNode("Model");
  eng::Node* spine = f.world.CreateNode("Spine", model);
  auto* reference = model->AddComponent<eng::SkinnedMeshRenderer>();
  reference->SetBones({eng::Ref<eng::Node>(spine)});
  rebind.SkinElements.back().SkinnedMeshRenderer = reference;
  f.skins->SetSkin(&rebind, false);
  ASSERT_EQ(f.body->Bones().size(), 1u);
  EXPECT_EQ(f.body->Bones()[0].Get(), f.spine);
}

TEST(CharacterObjectsSkinController, PropsGoOnEveryPointOfTheirKindAndAreReplacedOrCleared) {
  eng::TestWorld world;
  eng::Ref<eng::Template> glove = eng::Resources::Load<eng::Template>("Skins/Props/BoxingGloveL.prefab");
  eng::Ref<eng::Template> hat = eng::Resources::Load<eng::Template>("Skins/Props/TopHat.prefab");
  ASSERT_TRUE(glove && hat);
  eng::Node* root = world.CreateNode("Figure");
  eng::Node* left = world.CreateNode("HandL", root);
  eng::Node* right = world.CreateNode("HandR", root);
  eng::Node* top = world.CreateNode("Top", root);
  auto* props = root->AddComponent<CharacterObjectsSkinController>();
  props->SkinContainers().push_back({SkinType::Gloves, {left, right}});
  props->SkinContainers().push_back({SkinType::Hat, {top}});
  auto activeChildren = [](eng::Node* n) {
    int count = 0;
    for (size_t i = 0; i < n->ChildCount(); ++i) count += n->Child(i)->ActiveSelf() ? 1 : 0;
    return count;
  };

  ObjectSkinInfo gloves;
  gloves.SkinElements.push_back({SkinType::Gloves, glove});
  ObjectSkinInfo hatOnly;
  hatOnly.SkinElements.push_back({SkinType::Hat, hat});
  props->SetSkin(&gloves);
  EXPECT_EQ(activeChildren(left), 1);
  EXPECT_EQ(activeChildren(right), 1);
  eng::Node* firstLeft = left->Child(0);
  props->SetSkin(&gloves);  // again: both copies replaced, not added
  EXPECT_EQ(activeChildren(left), 1);
  EXPECT_EQ(activeChildren(right), 1);
  EXPECT_FALSE(firstLeft->ActiveSelf());
  props->SetSkin(&hatOnly);  // names no gloves: they stay
  EXPECT_EQ(activeChildren(left), 1);
  EXPECT_EQ(activeChildren(top), 1);

  ObjectSkinInfo noGloves;
  noGloves.SkinElements.push_back({SkinType::Gloves, {}});
  props->SetSkin(&noGloves);  // an element without a template clears its kind
  EXPECT_EQ(activeChildren(left), 0);
  EXPECT_EQ(activeChildren(right), 0);
  EXPECT_EQ(activeChildren(top), 1);
  world.Step(1);
  EXPECT_EQ(left->ChildCount(), 0u) << "the old copies are destroyed at the end of the frame";
  props->Clear();
  EXPECT_EQ(activeChildren(top), 0);
}

TEST(CharacterObjectsSkinController, PropsTakenOffComeBackForTheSameTemplateOnly) {
  // A member leaving the crowd takes its props off and one joining puts them on again: the
  // hidden copies serve the same template, and any other template gets fresh ones.
  eng::TestWorld world;
  eng::Ref<eng::Template> hat = eng::Resources::Load<eng::Template>("Skins/Props/TopHat.prefab");
  eng::Ref<eng::Template> glove = eng::Resources::Load<eng::Template>("Skins/Props/BoxingGloveL.prefab");
  ASSERT_TRUE(hat && glove);
  eng::Node* root = world.CreateNode("Figure");
  eng::Node* top = world.CreateNode("Top", root);
  auto* props = root->AddComponent<CharacterObjectsSkinController>();
  props->SkinContainers().push_back({SkinType::Hat, {top}});
  ObjectSkinInfo topHat;
  topHat.SkinElements.push_back({SkinType::Hat, hat});
  ObjectSkinInfo gloveOnTop;
  gloveOnTop.SkinElements.push_back({SkinType::Hat, glove});

  props->SetSkin(&topHat);
  eng::Node* first = top->Child(0);
  eng::Ref<eng::Node> kept(first);
  props->Clear();
  props->Clear();  // twice: still the one hidden copy
  world.Step(1);
  ASSERT_EQ(top->ChildCount(), 1u) << "a prop taken off is kept";
  EXPECT_FALSE(first->ActiveSelf());

  props->SetSkin(&topHat);
  world.Step(1);
  ASSERT_EQ(top->ChildCount(), 1u);
  EXPECT_EQ(top->Child(0), first);
  EXPECT_TRUE(first->ActiveSelf());

  props->Clear();
  props->SetSkin(&gloveOnTop);
  world.Step(1);
  ASSERT_EQ(top->ChildCount(), 1u) << "the hidden hat goes when another template is put on";
  EXPECT_FALSE(kept) << "destroyed, not reused";
  EXPECT_TRUE(top->Child(0)->ActiveSelf());
}

}  // namespace
}  // namespace game
